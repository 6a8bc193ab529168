// Bounded reads of one ISO media file's boxes: headers within a budget of boxes and bytes,
// bodies within a size cap, and walks over a box's children that never leave it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_READER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_READER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform::mp4 {

// Box headers one probe may read: far more than any real movie header holds, and a bound on
// the cost of a file made of nothing but tiny boxes.
inline constexpr int kMaxBoxes = 4096;
// Bytes one probe may read in all, headers and the bodies it reads included.
inline constexpr std::uint64_t kMaxBytesRead = 1 << 20;
// Largest box body read whole (a sample entry, a movie header); anything larger is not taken.
inline constexpr std::size_t kMaxBodySize = 64 * 1024;
// Deepest box whose children are walked, as libavformat bounds it: top-level boxes lie at depth
// 1, and a file that nests boxes deeper is refused by libavformat, so walks need no more stack.
inline constexpr int kMaxNesting = 10;

// One box: its type, where its header starts, where its body starts and where it ends, and how
// deep it lies (1 for a top-level box).
struct Box {
  std::uint32_t type = 0;
  std::uint64_t begin = 0;
  std::uint64_t body = 0;
  std::uint64_t end = 0;
  int depth = 0;
};

// What one step of a walk found.
enum class Step {
  kBox,      // a box that lies inside the walk's bounds
  kOverrun,  // a box whose declared end lies past the bounds; the walk ends after it
  kEnd,      // no room for another header, or a size too small to be one, which ends the list
  kDamaged,  // a box that runs past its parent, a header that is not there, a spent budget
  kTooDeep,  // the children of a box deeper than kMaxNesting, which are not walked
};

class BoxReader {
 public:
  explicit BoxReader(ByteSource& bytes) : bytes_(bytes) {}
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;

  // Reads the header of the box at offset that should end by limit; size 0 runs to limit, size
  // 1 is followed by a 64-bit size. An overrun gives the box with its declared end.
  Step ReadHeader(std::uint64_t offset, std::uint64_t limit, Box& box);
  // Reads a whole body of at most kMaxBodySize bytes; none when it is larger, not all there or
  // over the budget.
  std::optional<std::vector<BYTE>> ReadBody(const Box& box);
  // Reads the first into.size() bytes of a body; false when the body is shorter.
  bool ReadPrefix(const Box& box, std::span<BYTE> into);
  // Reads the first into.size() bytes of a body as ReadPrefix does, in one read from the box's
  // header on, so that a read ahead never starts inside a body that grows with the film.
  bool ReadLeadingFields(const Box& box, std::span<BYTE> into);

 private:
  bool Read(std::uint64_t offset, void* into, std::size_t count);

  ByteSource& bytes_;
  int boxesLeft_ = kMaxBoxes;
  std::uint64_t bytesLeft_ = kMaxBytesRead;
};

// Walks the boxes between two offsets in file order; every step moves forward. The walk gives
// each box its depth, which bounds every walk below it.
class BoxWalk {
 public:
  // Makes the walk over the top-level boxes between two offsets.
  BoxWalk(BoxReader& reader, std::uint64_t begin, std::uint64_t end)
      : BoxWalk(reader, begin, end, 1) {}
  // Makes the walk over the children of a box whose body holds only boxes; it gives kTooDeep
  // when the parent lies deeper than kMaxNesting.
  BoxWalk(BoxReader& reader, const Box& parent)
      : BoxWalk(reader, parent.body, parent.end, parent.depth + 1) {}

  Step Next(Box& box);

 private:
  BoxWalk(BoxReader& reader, std::uint64_t begin, std::uint64_t end, int depth)
      : reader_(reader), next_(begin), end_(end), depth_(depth) {}

  BoxReader& reader_;
  std::uint64_t next_;
  std::uint64_t end_;
  int depth_;  // of the boxes the walk gives
};

// Walks the boxes that follow a fixed structure in a body held in memory (a sample entry's
// children, the descriptor boxes of an audio entry).
class HeldBoxWalk {
 public:
  HeldBoxWalk(const std::vector<BYTE>& body, std::size_t begin)
      : HeldBoxWalk(body, begin, body.size()) {}
  // Walks the children between begin and end (a box nested in the held bytes).
  HeldBoxWalk(const std::vector<BYTE>& body, std::size_t begin, std::size_t end)
      : body_(body), next_(begin), end_(std::min(end, body.size())) {}

  // Gives the next child's type and the offsets of its body within the held bytes.
  Step Next(std::uint32_t& type, std::size_t& bodyBegin, std::size_t& bodyEnd);

 private:
  const std::vector<BYTE>& body_;
  std::size_t next_;
  std::size_t end_;
};

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_READER_H_
