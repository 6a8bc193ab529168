// Reads the sound's description from the common chunk (COMM) of an AIFF or AIFF-C file, as
// libavformat derives its codec parameters from it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_COMMON_CHUNK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_COMMON_CHUNK_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/iff/sample_coding.h"

namespace mediaplatform::iff {

// The fields of COMM before an AIFF-C file's compression type.
inline constexpr std::size_t kCommonFieldsSize = 18;
// The common chunk's size once it holds the compression type.
inline constexpr std::size_t kCompressedCommonSize = kCommonFieldsSize + 4;

struct AiffSound {
  SampleCoding coding = SampleCoding::kSigned16Big;
  std::int64_t channels = 0;
  std::uint32_t sampleFrames = 0;  // numSampleFrames, as the chunk states it
  std::int64_t bitsPerSample = 0;  // as the block states it
  std::int64_t sampleRate = 0;
  std::int64_t blockAlign = 0;      // bytes of one block (a sample frame, or a coded block)
  std::int64_t blockDuration = 0;   // sample frames of one block
  std::int64_t bytesPerSecond = 0;  // as libavformat counts it from the blocks
};

// Returns the sound that a common chunk's body describes; compressed is whether the version in
// force reads the chunk as AIFF-C's. None for what libavformat refuses, for a rate that it would
// not give whole, and for a compression type that this reader does not know.
std::optional<AiffSound> ReadCommonChunk(std::span<const BYTE> body, bool compressed);

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_COMMON_CHUNK_H_
