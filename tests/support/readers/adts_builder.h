// Writes ADTS AAC frames for the readers' tests: a header of the chosen fields before each
// payload, and silent payloads that libavformat's decoder reads.
#ifndef TARVELO_TESTS_SUPPORT_READERS_ADTS_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_ADTS_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

struct AdtsFields {
  int profile = 1;        // the audio object type less one: 1 is low complexity
  int samplingIndex = 3;  // 48 kHz
  int channelConfiguration = 2;
  bool protectionAbsent = true;
  int rawDataBlocks = 1;
  // The frame length that the header states, when not the frame's own.
  std::optional<std::uint32_t> frameLength;
};

// One frame: the header, a CRC of zeros when protected, the payload.
Bytes AdtsFrame(const AdtsFields& fields, const Bytes& payload);
// count frames alike.
Bytes AdtsFrames(const AdtsFields& fields, const Bytes& payload, std::size_t count);

// A raw data block of silence, of one channel or of a channel pair.
Bytes SilentMonoBlock();
Bytes SilentStereoBlock();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_ADTS_BUILDER_H_
