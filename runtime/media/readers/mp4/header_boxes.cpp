// Reads the header boxes' fields with one cursor each, versioned fields as wide as the box's
// version makes them.
#include "runtime/media/readers/mp4/header_boxes.h"

#include <array>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"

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

// Reads a duration as wide as its version makes it; none when all its bits are set, which
// marks it unknown (as a fragmented movie's headers may, whose length its writer did not know).
std::optional<std::uint64_t> ReadDuration(ByteCursor& fields, bool wide) {
  const std::uint64_t duration = ReadVersioned(fields, wide);
  const std::uint64_t unknown = wide ? ~std::uint64_t{0} : std::uint64_t{0xFFFFFFFF};
  if (duration == unknown) return std::nullopt;
  return duration;
}

// Reads the version, flags, times, timescale and duration that the movie and media headers
// start with; none for a version other than 0 and 1.
std::optional<HeaderTiming> ReadTiming(ByteCursor& fields) {
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return std::nullopt;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  HeaderTiming timing;
  timing.timescale = fields.Be32();
  timing.duration = ReadDuration(fields, *wide);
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
  const std::uint32_t id = fields.Be32();
  fields.Skip(4);  // reserved
  const bool durationUnknown = !ReadDuration(fields, *wide);
  fields.Skip(16);  // reserved, layer, alternate group, volume, reserved
  const bool unit = ReadUnitMatrix(fields);
  const std::uint32_t width = fields.Be32();
  const std::uint32_t height = fields.Be32();
  if (!fields.Ok() || !unit) return false;
  track.timing.id = id;
  track.timing.durationUnknown = durationUnknown;
  track.shownWidth = static_cast<int>(width >> 16);
  track.shownHeight = static_cast<int>(height >> 16);
  return true;
}

std::optional<HeaderTiming> ReadMediaHeader(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<HeaderTiming> timing = ReadTiming(fields);
  fields.Skip(4);  // language, quality
  if (!timing || !fields.Ok()) return std::nullopt;
  return timing;
}

std::optional<HeaderTiming> ReadMovieHeader(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<HeaderTiming> timing = ReadTiming(fields);
  fields.Skip(16);  // rate, volume, reserved
  // libavformat turns and scales every track's picture by the movie's matrix too.
  const bool unit = ReadUnitMatrix(fields);
  if (!timing || !fields.Ok() || !unit) return std::nullopt;
  return timing;
}

std::optional<TrackExtends> ReadTrackExtends(std::span<const BYTE> body) {
  ByteCursor fields(body);
  fields.Skip(4);  // version and flags
  TrackExtends extends;
  extends.trackId = fields.Be32();
  extends.descriptionIndex = fields.Be32();
  extends.sampleDuration = fields.Be32();
  if (!fields.Ok()) return std::nullopt;
  return extends;
}

bool ReadMovieExtendsHeader(std::span<const BYTE> body, MovieExtends& extends) {
  ByteCursor fields(body);
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return false;
  const std::optional<std::uint64_t> duration = ReadDuration(fields, *wide);
  if (!fields.Ok()) return false;
  extends.duration = duration;
  return true;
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
                             .mediaTimescale = track.timing.media.timescale};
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
