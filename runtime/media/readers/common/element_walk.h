// Walks a container's elements in file order, within bounds that a parent sets, in any of the
// header formats that the readers know: each step moves forward, every header is charged to
// the read budget, and nesting is bounded by the format.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_WALK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_WALK_H_

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform {

// Where a header puts its element: its type and the end of its body.
struct ElementPlace {
  std::uint32_t type = 0;
  std::uint64_t end = 0;
};

// A header format: how long a header is, known from its first bytes; where it puts its element;
// where the next header starts. Offsets are the file's, or the held bytes' for a HeldWalk.
template <class Format>
concept ElementFormat = requires(const Format& format, std::span<const BYTE> header,
                                 std::uint64_t offset, const Element& element) {
  // The bytes that every header starts with, and the most that one holds.
  { Format::kLeadSize } -> std::convertible_to<std::size_t>;
  { Format::kMaxHeaderSize } -> std::convertible_to<std::size_t>;
  // The deepest element whose children are walked (1 for a top-level element).
  { Format::kMaxNesting } -> std::convertible_to<int>;
  // The size of the whole header as the bytes read so far tell it (at least kLeadSize of
  // them); a larger size than they hold asks for more; 0 is no header, which ends the list.
  { format.HeaderSize(header) } -> std::convertible_to<std::size_t>;
  // The element of a whole header at offset in a list that ends at limit; none when the header
  // ends the list. An end past limit makes an overrun.
  { format.Place(header, offset, offset) } -> std::same_as<std::optional<ElementPlace>>;
  // Where the header after an element starts (past a pad byte, for example).
  { format.NextAfter(element) } -> std::convertible_to<std::uint64_t>;
};

template <ElementFormat Format>
class ElementWalk {
 public:
  // Walks the top-level elements between two offsets.
  ElementWalk(ElementReader& reader, const Format& format, std::uint64_t begin, std::uint64_t end)
      : ElementWalk(reader, format, begin, end, 1) {}
  // Walks the children of an element whose body holds only elements; it gives kTooDeep when
  // the parent lies deeper than the format's nesting bound.
  ElementWalk(ElementReader& reader, const Format& format, const Element& parent)
      : ElementWalk(reader, format, parent.body, parent.end, parent.depth + 1) {}
  // Walks the children of an element that start at begin (past the parent's own fields) and
  // end by end (the parent's end, or sooner where an overrun parent is cut to its bounds).
  ElementWalk(ElementReader& reader, const Format& format, const Element& parent,
              std::uint64_t begin, std::uint64_t end)
      : ElementWalk(reader, format, begin, end, parent.depth + 1) {}

  // Reads the next element header into element.
  Step Next(Element& element) {
    if (depth_ > Format::kMaxNesting + 1) return Step::kTooDeep;
    if (next_ >= end_ || end_ - next_ < Format::kLeadSize) return Step::kEnd;
    if (!reader_.TakeHeader()) return Ended(Step::kDamaged);
    std::array<BYTE, Format::kMaxHeaderSize> header;
    std::size_t held = 0;
    for (std::size_t size = Format::kLeadSize; held < size;) {
      if (size > header.size() || end_ - next_ < size) return Step::kEnd;
      if (!reader_.Read(next_ + held, std::span(header).subspan(held, size - held)))
        return Ended(Step::kDamaged);
      held = size;
      size = format_.HeaderSize(std::span<const BYTE>(header).first(held));
      if (size == 0) return Step::kEnd;
    }
    const std::optional<ElementPlace> place =
        format_.Place(std::span<const BYTE>(header).first(held), next_, end_);
    if (!place) return Step::kEnd;
    element = {.type = place->type,
               .begin = next_,
               .body = next_ + held,
               .end = place->end,
               .depth = depth_};
    if (element.end > end_) return Ended(Step::kOverrun);
    next_ = format_.NextAfter(element);
    return Step::kElement;
  }

 private:
  ElementWalk(ElementReader& reader, const Format& format, std::uint64_t begin, std::uint64_t end,
              int depth)
      : reader_(reader), format_(format), next_(begin), end_(end), depth_(depth) {}

  Step Ended(Step step) {
    next_ = end_;
    return step;
  }

  ElementReader& reader_;
  const Format& format_;
  std::uint64_t next_;
  std::uint64_t end_;
  int depth_;  // of the elements the walk gives
};

// One step of a walk over held bytes: the child's type and its body within them.
struct HeldElement {
  Step step = Step::kEnd;
  std::uint32_t type = 0;
  std::span<const BYTE> body;
};

// Walks the elements of a body held in memory (a sample entry's children, the descriptors of an
// audio entry): no reads, so no budget; nesting is the caller's, which holds a bounded body.
template <ElementFormat Format>
class HeldWalk {
 public:
  HeldWalk(const Format& format, std::span<const BYTE> bytes) : format_(format), bytes_(bytes) {}

  HeldElement Next() {
    const std::size_t room = bytes_.size() - std::min<std::size_t>(next_, bytes_.size());
    std::size_t held = 0;
    for (std::size_t size = Format::kLeadSize; held < size;) {
      if (size > Format::kMaxHeaderSize || room < size) return {};
      held = size;
      size = format_.HeaderSize(bytes_.subspan(next_, held));
      if (size == 0) return {};
    }
    const std::optional<ElementPlace> place =
        format_.Place(bytes_.subspan(next_, held), next_, bytes_.size());
    if (!place) return {};
    if (place->end > bytes_.size())
      return {.step = Step::kOverrun, .type = place->type, .body = {}};
    const auto end = static_cast<std::size_t>(place->end);
    const HeldElement child{.step = Step::kElement,
                            .type = place->type,
                            .body = bytes_.subspan(next_ + held, end - next_ - held)};
    const Element placed{.type = place->type, .begin = next_, .body = next_ + held, .end = end};
    next_ = static_cast<std::size_t>(std::min<std::uint64_t>(
        format_.NextAfter(placed), std::numeric_limits<std::size_t>::max()));
    return child;
  }

 private:
  const Format& format_;
  std::span<const BYTE> bytes_;
  std::size_t next_ = 0;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_WALK_H_
