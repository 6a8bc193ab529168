// Walks the EBML header and the Segment's top-level elements.
#include "runtime/media/readers/mkv/segment_elements.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/mkv/ebml_format.h"
#include "runtime/media/readers/mkv/ebml_values.h"
#include "runtime/media/readers/mkv/element_ids.h"
#include "runtime/media/readers/mkv/element_kinds.h"

namespace mediaplatform::mkv {
namespace {

constexpr std::array<std::string_view, 2> kDocTypes = {"matroska", "webm"};
// The most that libavformat reads: EBML version 1, IDs of 4 bytes, sizes of 8, and
// DocTypeReadVersion 3.
constexpr std::uint64_t kMaxEbmlReadVersion = 1;
constexpr std::uint64_t kMaxIdLength = 4;
constexpr std::uint64_t kMaxSizeLength = 8;
constexpr std::uint64_t kMaxDocTypeReadVersion = 3;
// A SeekPosition that the entry leaves out: libavformat skips the entry.
constexpr std::uint64_t kNoSeekPosition = std::numeric_limits<std::uint64_t>::max();

// The Segment's children that libavformat parses, before its first Cluster or where a SeekHead
// places them.
constexpr std::array kParsedChildren = {kInfo, kTracks, kAttachments, kChapters,
                                        kCues, kTags,   kSeekHead};

bool AtMost(std::optional<std::uint64_t> value, std::uint64_t most) {
  return value && *value <= most;
}

// Reads the EBML header's body: a document type this reader takes, and versions and lengths
// within libavformat's bounds.
bool AcceptEbmlHeader(std::span<const BYTE> body) {
  std::string_view docType = "(none)";
  const bool whole = ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    switch (type) {
      case kEbmlReadVersion:
        return AtMost(UnsignedValue(value, 1), kMaxEbmlReadVersion);
      case kEbmlMaxIdLength:
        return AtMost(UnsignedValue(value, kMaxIdLength), kMaxIdLength);
      case kEbmlMaxSizeLength:
        return AtMost(UnsignedValue(value, kMaxSizeLength), kMaxSizeLength);
      case kDocTypeReadVersion:
        return AtMost(UnsignedValue(value, 1), kMaxDocTypeReadVersion);
      case kDocType:
        if (!value.empty()) docType = TextValue(value);
        return true;
      default:
        return true;
    }
  });
  return whole && std::ranges::find(kDocTypes, docType) != kDocTypes.end();
}

struct SeekEntry {
  std::uint64_t id = 0;
  std::uint64_t position = kNoSeekPosition;
};

// Adds a SeekHead's entries to the list, in their order.
bool ReadSeekHead(std::span<const BYTE> body, std::vector<SeekEntry>& entries) {
  return ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> seek) {
    if (type != kSeek) return true;
    SeekEntry entry;
    const bool whole = ForEachChild(seek, [&](std::uint32_t field, std::span<const BYTE> value) {
      std::optional<std::uint64_t> number;
      if (field == kSeekId) {
        number = UnsignedValue(value, 0);
        if (number) entry.id = *number;
      } else if (field == kSeekPosition) {
        number = UnsignedValue(value, kNoSeekPosition);
        if (number) entry.position = *number;
      } else {
        return true;
      }
      return number.has_value();
    });
    entries.push_back(entry);
    return whole;
  });
}

// Whether an element and all it holds are as libavformat takes them: each value of a size its
// kind allows, each parent's children whole and ending where it ends, no deeper than libavformat
// reads. The children of a body held in memory; depth is the body's own.
bool SoundChildren(std::span<const BYTE> body, int depth) {
  if (depth > EbmlFormat::kMaxNesting) return false;
  return ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    const std::optional<ElementKind> kind = KindOf(type);
    if (type == kSegment || type == kCluster) return false;
    if (!kind) return true;  // libavformat skips it
    if (!SizeFits(*kind, value.size())) return false;
    return *kind != ElementKind::kMaster || SoundChildren(value, depth + 1);
  });
}

// The same of an element in the file: a body of at most kMaxBodySize is read whole and checked
// in memory, a larger one (an attachment's data) walked in the file.
bool Sound(ElementReader& reader, const Element& element) {
  const std::optional<ElementKind> kind = KindOf(element.type);
  if (!kind) return true;  // libavformat skips it
  if (!SizeFits(*kind, element.Size())) return false;
  if (*kind != ElementKind::kMaster) return true;
  if (element.Size() <= kMaxBodySize) {
    const std::optional<std::vector<BYTE>> body = reader.ReadBody(element);
    return body && SoundChildren(*body, element.depth);
  }
  EbmlWalk walk(reader, kEbmlFormat, element);
  std::uint64_t reached = element.body;
  Element child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kElement || child.type == kSegment || child.type == kCluster ||
        !Sound(reader, child))
      return false;
    reached = child.end;
  }
  return reached == element.end;
}

class SegmentWalk {
 public:
  SegmentWalk(ElementReader& reader, const Element& segment)
      : reader_(reader), segment_(segment), end_(std::min(segment.end, reader.Size())) {}

  std::optional<SegmentElements> Find() {
    if (!WalkUntilCluster() || !FollowSeekHeads() || !info_ || !tracks_) return std::nullopt;
    return SegmentElements{.info = *info_, .tracks = *tracks_};
  }

 private:
  // Walks the top-level elements as libavformat does before its first packet. Without a
  // Cluster it would go on to search the file again for them, from the Segment's start.
  bool WalkUntilCluster() {
    EbmlWalk walk(reader_, kEbmlFormat, segment_, segment_.body, end_);
    Element element;
    for (Step step; (step = walk.Next(element)) != Step::kEnd;) {
      if (element.type == kCluster && (step == Step::kElement || step == Step::kOverrun))
        return true;
      if (step != Step::kElement || !Meet(element)) return false;
    }
    return false;
  }

  bool Meet(const Element& element) {
    if (!Sound(reader_, element)) return false;
    if (std::ranges::find(kParsedChildren, element.type) != kParsedChildren.end())
      met_.push_back(element);
    switch (element.type) {
      case kInfo:
        return Keep(element, info_);
      case kTracks:
        return Keep(element, tracks_);
      case kSeekHead: {
        const std::optional<std::vector<BYTE>> body = reader_.ReadBody(element);
        return body && ReadSeekHead(*body, seeks_);
      }
      default:
        return true;
    }
  }

  // libavformat reads a second Info over the first and adds a second Tracks' entries.
  static bool Keep(const Element& element, std::optional<Element>& kept) {
    if (kept) return false;
    kept = element;
    return true;
  }

  // Whether libavformat has parsed the element that a SeekHead places: one of each kind, or for
  // SeekHeads and Tags, of which a file may hold several, the one at that place.
  bool Parsed(std::uint32_t id, std::uint64_t at) const {
    const bool several = id == kSeekHead || id == kTags;
    return std::ranges::any_of(met_, [&](const Element& element) {
      return element.type == id && (!several || element.begin == at);
    });
  }

  // Reads the elements that the SeekHeads place and the walk did not meet, as libavformat does
  // after its walk (all but Cues, which it reads when it seeks); each must be sound, and a
  // SeekHead placed by another is not followed. libavformat parses whatever lies where an entry
  // of another ID points, once for each such ID: a child that it parses there would be parsed
  // twice, and a place it cannot read ends its following of the entries.
  bool FollowSeekHeads() {
    std::vector<std::uint64_t> otherIds;
    for (const SeekEntry& seek : seeks_) {
      if (seek.id > std::numeric_limits<std::uint32_t>::max() || seek.id == kCues ||
          seek.id == kCluster || seek.position == kNoSeekPosition)
        continue;
      const auto id = static_cast<std::uint32_t>(seek.id);
      const std::optional<std::uint64_t> at = CheckedAdd(segment_.body, seek.position);
      if (!at) continue;
      const bool parsedKind = std::ranges::find(kParsedChildren, id) != kParsedChildren.end();
      if (parsedKind ? Parsed(id, *at) : std::ranges::find(otherIds, id) != otherIds.end())
        continue;
      // libavformat reads there within the file, not the Segment.
      EbmlWalk walk(reader_, kEbmlFormat, segment_, *at, reader_.Size());
      Element element;
      const Step step = walk.Next(element);
      const bool readable = step == Step::kElement;
      if (!parsedKind) {
        otherIds.push_back(id);
        // libavformat starts to parse even an element that runs past the file.
        if (!readable && step != Step::kOverrun) return true;
        if (std::ranges::find(kParsedChildren, element.type) != kParsedChildren.end()) return false;
        continue;
      }
      if (id == kSeekHead || !readable || element.type != id || !Sound(reader_, element))
        return false;
      met_.push_back(element);
      if (id == kInfo) info_ = element;
      if (id == kTracks) tracks_ = element;
    }
    return true;
  }

  ElementReader& reader_;
  Element segment_;
  std::uint64_t end_;
  std::optional<Element> info_;
  std::optional<Element> tracks_;
  std::vector<SeekEntry> seeks_;
  std::vector<Element> met_;  // the parsed children met so far
};

}  // namespace

std::optional<SegmentElements> FindSegmentElements(ElementReader& reader) {
  EbmlWalk top(reader, kEbmlFormat, 0, reader.Size());
  Element header;
  if (top.Next(header) != Step::kElement || header.type != kEbmlHeader) return std::nullopt;
  const std::optional<std::vector<BYTE>> headerBody = reader.ReadBody(header);
  if (!headerBody || !AcceptEbmlHeader(*headerBody)) return std::nullopt;
  Element segment;
  const Step step = top.Next(segment);
  if ((step != Step::kElement && step != Step::kOverrun) || segment.type != kSegment)
    return std::nullopt;
  return SegmentWalk(reader, segment).Find();
}

}  // namespace mediaplatform::mkv
