// The frame headers that libavformat's FLAC parser weighs before it gives its first frame, from
// whose chosen header libavformat takes the stream's channels and rate: the parser takes the
// longest run of headers that agree, so any header among them may decide.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/flac/frame_header.h"

namespace mediaplatform::flac {

enum class FrameScan {
  kAgree,     // every header the parser weighs states the facts
  kDisagree,  // one does not, or the frames do not start with a header
  kShort,     // the bytes end before the last header the parser weighs
};

// Scans the frames, from the first on, for the headers that the parser takes (a sync code at
// any offset, then a valid header): the first 10, which it holds before it chooses one, and
// those in the rest of the 1 KiB read that the 10th ends in.
class FrameHeaderScan {
 public:
  explicit FrameHeaderScan(const FrameFacts& facts) : facts_(facts) {}

  // Scans the frames' bytes from offset on (counted from the first frame), on from where the
  // last call stopped, which they must hold: see Resume. atEnd: they run to the end of the file,
  // after which the parser reads zeros.
  FrameScan Scan(std::span<const BYTE> bytes, std::uint64_t offset, bool atEnd);
  // The offset from which the next call needs the bytes, after one that ran short.
  std::uint64_t Resume() const { return next_; }

 private:
  FrameFacts facts_;
  std::uint64_t next_ = 0;  // the offset of the next possible header
  int headers_ = 0;
  std::uint64_t weighedEnd_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_
