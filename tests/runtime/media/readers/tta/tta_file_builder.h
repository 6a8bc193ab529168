// Builds TTA files for the reader's tests: the stream header with its CRC, the seek table with
// its CRC, frames of filler, and the APE tag that may end a file.
#ifndef TARVELO_TESTS_RUNTIME_MEDIA_READERS_TTA_TTA_FILE_BUILDER_H_
#define TARVELO_TESTS_RUNTIME_MEDIA_READERS_TTA_TTA_FILE_BUILDER_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

struct TtaHeaderFields {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t rate = 8000;
  std::uint32_t samples = 20'000;  // three frames at 8 kHz
};

// The frames that the demuxer counts for the header's samples at its rate (not 0).
std::uint32_t TtaFrameCount(const TtaHeaderFields& fields);

// The 22-byte stream header with the CRC of its fields.
Bytes TtaHeader(const TtaHeaderFields& fields);
// The seek table of the frames' sizes, then their CRC.
Bytes TtaSeekTable(const std::vector<std::uint32_t>& frameSizes);
// A whole file: the header, a seek table of frames of frameSize bytes each, and the frames;
// the rate is not 0.
Bytes TtaFile(const TtaHeaderFields& fields = {}, std::uint32_t frameSize = 40);

// One item of an APE tag: its size, flags, key and value as libavformat reads them.
Bytes ApeItem(std::string_view key, std::string_view value, std::uint32_t flags = 0);
// An APE tag of the given items ending in its footer (no header), of the version given.
Bytes ApeTag(const std::vector<Bytes>& itemBytes, std::uint32_t footerFlags = 0,
             std::uint32_t version = 2000);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_RUNTIME_MEDIA_READERS_TTA_TTA_FILE_BUILDER_H_
