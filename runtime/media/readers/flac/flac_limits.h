// The bounds of one probe of a FLAC file, in one place for the reader.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LIMITS_H_

#include <cstdint>

#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::flac {

// Metadata block headers one probe may read: real files hold a handful (STREAMINFO, a seek
// table, comments, a picture or two, padding), and a file of nothing but tiny blocks costs no
// more than this many reads.
inline constexpr int kMaxBlockHeaders = 1024;
// The frames read for the headers that libavformat's parser weighs (its first 10, a few KiB
// each at most in real files), a block at a time; a file whose headers lie further is not taken.
inline constexpr std::uint64_t kFrameScanBlock = 16 * 1024;
inline constexpr std::uint64_t kMaxFrameScanBytes = 256 * 1024;
// The bytes at the end of the file in which the last frame header is looked for: more than the
// frames of real files take (a few KiB for CD audio); a file whose last frame is longer keeps
// STREAMINFO's count of samples.
inline constexpr std::uint64_t kLastFrameReach = 64 * 1024;
// The bytes one probe may read besides the block headers: STREAMINFO, the comments (each block
// read whole up to the toolkit's kMaxBodySize), the few fields of each picture that place its
// data, the frames' start and the file's end.
inline constexpr std::uint64_t kMaxBytesRead =
    4 * kMaxBodySize + kMaxFrameScanBytes + kLastFrameReach;

inline constexpr ReadBudget kProbeBudget{.headers = kMaxBlockHeaders, .bytes = kMaxBytesRead};

// The bytes that libavformat reads whole before the frames (the ID3v2 tag, and STREAMINFO, the
// seek table, the comments and the pictures) that a file handed on libavformat's way may hold:
// well inside libavformat's own read budget of 32 MiB, so that it never stops reading a file
// that this reader takes. Far more than real files hold (a cover picture of a few MiB).
inline constexpr std::uint64_t kMaxBytesReadWhole = std::uint64_t{16} << 20;
// The pictures a file taken may hold: libavformat makes a stream of each, up to its cap of
// streams, which this stays far below.
inline constexpr int kMaxPictures = 16;

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LIMITS_H_
