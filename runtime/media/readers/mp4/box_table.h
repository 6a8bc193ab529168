// Walks a box's children by a table of the child types that the parent parses, as libavformat's
// reader does by its table of box types: a type that the table lacks, or whose parse answers
// that the box is not its own, is taken as libavformat takes such a box.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_TABLE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_TABLE_H_

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"

namespace mediaplatform::mp4 {

// What a parent's parse made of a child box.
enum class Parse {
  kTaken,    // read, and known as a whole
  kRefused,  // a box that this reader leaves the whole file to libavformat for
  kNotMine,  // a box that the parent does not read here; taken as any other box
};

// The parse of a box that was either read as a whole or is refused.
inline Parse Answer(bool taken) { return taken ? Parse::kTaken : Parse::kRefused; }

// Reads a box's whole body with read; refused when it is too large or not all there.
template <class Read>
Parse ParseBody(ElementReader& reader, const Element& box, Read read) {
  const std::optional<std::vector<BYTE>> body = reader.ReadBody(box);
  return Answer(body && read(std::span<const BYTE>(*body)));
}

// One row of a parent's table: a child type and the parse of a child of that type. Context is
// the state of the parent's walk: it holds the reader (`reader`) and whether the walk lies
// inside a track (`insideTrack`).
template <class Context>
struct ChildParse {
  std::uint32_t type;
  Parse (*parse)(Context& context, const Element& child);
};

// Takes a box that no table reads as libavformat would: walks it on when libavformat walks it
// and it holds no stream facts (user data, metadata, edits), skips it when libavformat skips it
// or its parse changes no layout, refuses it otherwise.
bool AcceptOther(ElementReader& reader, const Element& box, bool insideTrack);

// Boxes that libavformat takes as a sign of a broken file when they appear below a track.
constexpr bool IsTopLevelOnly(std::uint32_t type) {
  return type == Fourcc("trak") || type == Fourcc("mdat");
}

// Walks a box's children, each by its parse in the table or else by AcceptOther; false when a
// child is damaged or refused, or when the box lies too deep for its children to be walked.
// Only the movie box may hold tracks.
template <class Context>
bool WalkChildren(const Element& parent, std::span<const ChildParse<Context>> table,
                  Context& context) {
  BoxWalk walk(context.reader, kBoxFormat, parent);
  Element child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kElement) return false;
    if (parent.type != Fourcc("moov") && IsTopLevelOnly(child.type)) return false;
    const auto row = std::ranges::find(table, child.type, &ChildParse<Context>::type);
    const Parse parse = row == table.end() ? Parse::kNotMine : row->parse(context, child);
    if (parse == Parse::kRefused) return false;
    if (parse == Parse::kNotMine && !AcceptOther(context.reader, child, context.insideTrack))
      return false;
  }
  return true;
}

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_TABLE_H_
