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

class SegmentWalk {
 public:
  SegmentWalk(ElementReader& reader, const Element& segment)
      : reader_(reader), segment_(segment), end_(std::min(segment.end, reader.Size())) {}

  std::optional<SegmentElements> Find() {
    if (!WalkUntilCluster() || !FollowSeekHeads() || !info_ || !tracks_) return std::nullopt;
    return SegmentElements{.info = *info_, .tracks = *tracks_};
  }

 private:
  // Walks the top-level elements as libavformat does before its first packet.
  bool WalkUntilCluster() {
    EbmlWalk walk(reader_, kEbmlFormat, segment_, segment_.body, end_);
    std::uint64_t reached = segment_.body;
    Element element;
    for (Step step; (step = walk.Next(element)) != Step::kEnd;) {
      if (element.type == kCluster && (step == Step::kElement || step == Step::kOverrun))
        return true;
      if (step != Step::kElement || !Meet(element)) return false;
      reached = element.end;
    }
    return reached == end_;
  }

  bool Meet(const Element& element) {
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

  // Reads the elements that the SeekHeads place and the walk did not meet, as libavformat does
  // after its walk.
  bool FollowSeekHeads() {
    for (const SeekEntry& seek : seeks_) {
      if (info_ && tracks_) return true;
      std::optional<Element>* wanted = seek.id == kInfo     ? &info_
                                       : seek.id == kTracks ? &tracks_
                                                            : nullptr;
      // A SeekHead that points to another would need that one followed too.
      if (seek.id == kSeekHead) return false;
      if (!wanted || wanted->has_value() || seek.position == kNoSeekPosition) continue;
      const std::optional<std::uint64_t> at = CheckedAdd(segment_.body, seek.position);
      if (!at) continue;
      EbmlWalk walk(reader_, kEbmlFormat, segment_, *at, end_);
      Element element;
      if (walk.Next(element) != Step::kElement || element.type != seek.id) return false;
      *wanted = element;
    }
    return true;
  }

  ElementReader& reader_;
  Element segment_;
  std::uint64_t end_;
  std::optional<Element> info_;
  std::optional<Element> tracks_;
  std::vector<SeekEntry> seeks_;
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
