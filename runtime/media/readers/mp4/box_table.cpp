// Walks the passive containers (user data, metadata, edits) for the boxes libavformat would parse
// in them.
#include "runtime/media/readers/mp4/box_table.h"

#include <array>
#include <optional>

#include "runtime/media/readers/mp4/libavformat_boxes.h"
#include "runtime/media/readers/mp4/metadata_start.h"

namespace mediaplatform::mp4 {
namespace {

struct PassiveContext {
  ElementReader& reader;
  bool insideTrack;
};

// Outside a track a handler only says how the movie's metadata is keyed.
Parse ParseMetadataHandler(PassiveContext& context, const Element&) {
  return context.insideTrack ? Parse::kNotMine : Parse::kTaken;
}

constexpr std::array<ChildParse<PassiveContext>, 1> kPassiveChildren = {{
    {Fourcc("hdlr"), ParseMetadataHandler},
}};

bool WalkPassive(ElementReader& reader, const Element& box, bool insideTrack) {
  // A cover picture in a track's metadata would become a stream of its own inside the track.
  if (box.type == Fourcc("ilst") && insideTrack) return false;
  Element children = box;
  if (box.type == Fourcc("meta")) {
    const std::optional<std::uint64_t> start = MetadataStart(reader, box);
    if (!start) return false;
    children.body = *start;
  }
  PassiveContext context{.reader = reader, .insideTrack = insideTrack};
  return WalkChildren<PassiveContext>(children, kPassiveChildren, context);
}

}  // namespace

bool AcceptOther(ElementReader& reader, const Element& box, bool insideTrack) {
  if (IsPassiveContainer(box.type)) return WalkPassive(reader, box, insideTrack);
  return !LibavformatParses(box.type) || ChangesNoLayout(box.type);
}

}  // namespace mediaplatform::mp4
