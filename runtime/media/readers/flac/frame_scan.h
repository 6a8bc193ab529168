// The frame headers that libavformat's FLAC parser weighs before it gives its first frame, from
// whose chosen header libavformat takes the stream's channels and rate.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_

#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/flac/frame_header.h"

namespace mediaplatform::flac {

enum class FrameScan {
  kAgree,     // every header the parser weighs states the facts
  kDisagree,  // one does not, or the frames do not start with a header
  kShort,     // the bytes end before the last header the parser weighs
};

// Scans the bytes from the first frame on for the headers that the parser takes (a sync code
// at any offset, then a valid header): the first 10, which it holds before it chooses one, and
// those in the rest of the 1 KiB read that the 10th ends in. atEnd: the bytes run to the end of
// the file, after which the parser reads zeros.
FrameScan ScanFrameHeaders(std::span<const BYTE> frames, bool atEnd, const FrameFacts& facts);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_SCAN_H_
