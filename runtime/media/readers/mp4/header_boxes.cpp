// Reads the header boxes' fields with one cursor each, versioned fields as wide as the box's
// version makes them.
#include "runtime/media/readers/mp4/header_boxes.h"

#include <array>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/movie_duration.h"

namespace mediaplatform::mp4 {
namespace {

// The header of a sample entry: its size, its type, reserved bytes, a data reference index.
constexpr std::size_t kEntryHeaderSize = 16;
// The unit matrix of the movie and track headers: pictures shown as stored, neither turned nor
// scaled.
constexpr std::array<std::uint32_t, 9> kUnitMatrix = {0x10000, 0, 0, 0,         0x10000,
                                                      0,       0, 0, 0x40000000};

// Reads a full box's version and flags; none for a version other than 0 and 1. Version 1 widens
// the times and durations of the header boxes to 64 bits.
std::optional<bool> ReadWideFields(ByteCursor& fields) {
  const std::uint8_t version = fields.U8();
  fields.Skip(3);  // flags
  if (version > 1) return std::nullopt;
  return version == 1;
}

// Reads a time or a duration of a header box, as wide as its version makes it.
std::uint64_t ReadVersioned(ByteCursor& fields, bool wide) {
  return wide ? fields.Be64() : fields.Be32();
}

// The fields that the movie and media headers start with.
struct Timing {
  std::uint32_t timescale = 0;
  std::uint64_t duration = 0;
};

// Reads the version, flags, times, timescale and duration that the movie and media headers
// start with; none for a version other than 0 and 1.
std::optional<Timing> ReadTiming(ByteCursor& fields) {
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return std::nullopt;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  Timing timing;
  timing.timescale = fields.Be32();
  timing.duration = ReadVersioned(fields, *wide);
  return timing;
}

// Reads a transformation matrix; whether it is the unit matrix.
bool ReadUnitMatrix(ByteCursor& fields) {
  bool unit = true;
  for (std::uint32_t element : kUnitMatrix) unit = fields.Be32() == element && unit;
  return unit;
}

}  // namespace

bool ReadHandler(std::span<const BYTE> body, Track& track) {
  ByteCursor fields(body);
  fields.Skip(8);  // version and flags, predefined
  const std::uint32_t subtype = fields.Code();
  if (!fields.Ok()) return false;
  const Kind kind = subtype == Fourcc("vide")   ? Kind::kVideo
                    : subtype == Fourcc("soun") ? Kind::kAudio
                                                : Kind::kUnknown;
  if (kind != Kind::kUnknown) {
    if (track.sawDescription && kind != track.kind) return false;
    track.kind = kind;
  }
  return subtype != Fourcc("m1a ") && subtype != Fourcc("subp") && subtype != Fourcc("clcp");
}

bool ReadTrackHeader(std::span<const BYTE> body, Track& track) {
  ByteCursor fields(body);
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return false;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  fields.Skip(8);                // track ID, reserved
  ReadVersioned(fields, *wide);  // duration
  fields.Skip(16);               // reserved, layer, alternate group, volume, reserved
  const bool unit = ReadUnitMatrix(fields);
  const std::uint32_t width = fields.Be32();
  const std::uint32_t height = fields.Be32();
  if (!fields.Ok() || !unit) return false;
  track.shownWidth = static_cast<int>(width >> 16);
  track.shownHeight = static_cast<int>(height >> 16);
  return true;
}

std::optional<std::uint32_t> ReadMediaTimescale(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<Timing> timing = ReadTiming(fields);
  fields.Skip(4);  // language, quality
  if (!timing || !fields.Ok()) return std::nullopt;
  return timing->timescale;
}

std::optional<REFERENCE_TIME> ReadMovieHeader(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<Timing> timing = ReadTiming(fields);
  fields.Skip(16);  // rate, volume, reserved
  // libavformat turns and scales every track's picture by the movie's matrix too.
  const bool unit = ReadUnitMatrix(fields);
  if (!timing || !fields.Ok() || !unit) return std::nullopt;
  // libavformat times a movie whose duration does not fit by its tracks instead.
  return MovieDuration(timing->duration, timing->timescale);
}

bool ReadDescription(std::span<const BYTE> body, const FileBrands& brands, Track& track) {
  ByteCursor fields(body);
  const std::uint8_t version = fields.U8();
  fields.Skip(3);  // flags
  const std::uint32_t count = fields.Be32();
  const std::span<const BYTE> entries = fields.Rest();
  if (!fields.Ok() || count != 1 || entries.size() < kEntryHeaderSize) return false;
  const std::uint32_t entrySize = ByteCursor(entries).Be32();
  if (entrySize < kEntryHeaderSize || entrySize > entries.size()) return false;
  const std::span<const BYTE> entry = entries.first(entrySize);
  if (track.kind == Kind::kVideo) {
    track.video = ReadVideoEntry(entry);
    if (!track.video) return false;
  } else if (track.kind == Kind::kAudio) {
    const SoundContext sound{.isoFile = brands.isoFile,
                             .quickTimeCompatible = brands.quickTimeCompatible,
                             .descriptionVersion = version,
                             .mediaTimescale = track.timescale};
    track.audio = ReadAudioEntry(entry, sound);
    if (!track.audio) return false;
  } else {
    return false;
  }
  return true;
}

bool ReadDataReferences(std::span<const BYTE> body) {
  constexpr std::uint32_t kEntryHeader = 8;  // size and type
  constexpr std::uint32_t kMinEntrySize = 12;
  constexpr std::uint32_t kLargestPlainAlias = 150;
  ByteCursor fields(body);
  fields.Skip(4);  // version and flags
  const std::uint32_t count = fields.Be32();
  if (!fields.Ok() || count == 0) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!fields.Has(kMinEntrySize)) return false;
    const std::uint32_t size = fields.Be32();
    const std::uint32_t type = fields.Code();
    if (size < kMinEntrySize) return false;
    fields.Skip(size - kEntryHeader);
    if (!fields.Ok() || (type == Fourcc("alis") && size > kLargestPlainAlias)) return false;
  }
  return true;
}

}  // namespace mediaplatform::mp4
