// Reads the audio description chunk (desc) of a CAF file, as libavformat derives its codec
// parameters from it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_DESCRIPTION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_DESCRIPTION_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/iff/sample_coding.h"

namespace mediaplatform::iff {

// The size of the description chunk's body, which libavformat requires.
inline constexpr std::uint64_t kCafDescriptionSize = 32;

struct CafSound {
  SampleCoding coding = SampleCoding::kSigned16Big;
  std::int64_t sampleRate = 0;      // whole samples a second, the stated rate cut to them
  std::int64_t bytesPerPacket = 0;  // 0 for packets of variable size
  std::int64_t framesPerPacket = 0;
  std::int64_t channels = 0;
  std::int64_t bitsPerChannel = 0;
  std::int64_t bitRate = 0;  // bits a second of constant-size packets; 0 for variable ones
};

// Returns the sound that a description's body states: PCM, A-law or mu-law in packets of a
// constant size, or ALAC in packets of variable size; none for a rate or size that libavformat
// refuses or would not give whole, and for a format that this reader does not know.
std::optional<CafSound> ReadCafDescription(std::span<const BYTE> body);

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_DESCRIPTION_H_
