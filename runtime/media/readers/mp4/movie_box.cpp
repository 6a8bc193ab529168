// Walks the movie box and each track's header boxes down to the sample description.
#include "runtime/media/readers/mp4/movie_box.h"

#include <array>

#include "runtime/media/readers/mp4/big_endian.h"
#include "runtime/media/readers/mp4/libavformat_boxes.h"
#include "runtime/media/readers/mp4/metadata_start.h"
#include "runtime/media/readers/mp4/movie_duration.h"
#include "runtime/media/readers/mp4/sample_entry.h"
#include "runtime/media/readers/mp4/track_media_type.h"

namespace mediaplatform::mp4 {
namespace {

// Offsets in the bodies of the header boxes for their versions 0 and 1.
constexpr std::size_t kMovieHeaderSize[] = {72, 84};  // up to the end of the matrix
constexpr std::size_t kMovieMatrix[] = {36, 48};
constexpr std::size_t kMovieTimescale[] = {12, 20};
constexpr std::size_t kMovieDuration[] = {16, 24};
constexpr std::size_t kMediaHeaderSize[] = {24, 36};
constexpr std::size_t kMediaTimescale[] = {12, 20};
constexpr std::size_t kTrackHeaderSize[] = {84, 96};
constexpr std::size_t kTrackMatrix[] = {40, 52};
constexpr std::size_t kTrackWidth[] = {76, 88};
constexpr std::size_t kHandlerSubtypeOffset = 8;
constexpr std::size_t kDescriptionHeaderSize = 8;
constexpr std::size_t kEntryHeaderSize = 16;
// The unit matrix of the movie and track headers: pictures shown as stored, neither turned nor
// scaled.
constexpr std::array<std::uint32_t, 9> kUnitMatrix = {0x10000, 0, 0, 0,         0x10000,
                                                      0,       0, 0, 0x40000000};

enum class Kind { kUnknown, kVideo, kAudio };

struct Track {
  Kind kind = Kind::kUnknown;
  std::uint32_t timescale = 0;
  int shownWidth = 0;  // the track header's size, in whole pixels
  int shownHeight = 0;
  std::optional<VideoEntry> video;
  std::optional<AudioEntry> audio;
  bool sawHeader = false;
  bool sawMedia = false;
  bool sawDescription = false;
};

// Returns the version (0 or 1) of a full box's body that holds the fields of that version;
// none otherwise.
std::optional<int> VersionOf(const std::vector<BYTE>& body, const std::size_t (&sizes)[2]) {
  if (body.empty() || body[0] > 1) return std::nullopt;
  const int version = body[0];
  if (body.size() < sizes[version]) return std::nullopt;
  return version;
}

// Applies a handler box: the media kind for video and sound; false for a kind that changes the
// codec or makes subtitles, which this reader leaves to libavformat, and for a kind other than
// the one the sample description was read as, which libavformat takes for the stream's.
bool ReadHandler(const std::vector<BYTE>& body, Track& track) {
  if (body.size() < kHandlerSubtypeOffset + 4) return false;
  const std::uint32_t subtype = LoadCode(body.data() + kHandlerSubtypeOffset);
  const Kind kind = subtype == Code("vide")   ? Kind::kVideo
                    : subtype == Code("soun") ? Kind::kAudio
                                              : Kind::kUnknown;
  if (kind != Kind::kUnknown) {
    if (track.sawDescription && kind != track.kind) return false;
    track.kind = kind;
  }
  return subtype != Code("m1a ") && subtype != Code("subp") && subtype != Code("clcp");
}

// Whether the matrix at offset is the unit matrix.
bool IsUnitMatrix(const std::vector<BYTE>& body, std::size_t offset) {
  for (std::size_t i = 0; i < kUnitMatrix.size(); ++i)
    if (LoadBe32(body.data() + offset + 4 * i) != kUnitMatrix[i]) return false;
  return true;
}

bool ReadTrackHeader(const std::vector<BYTE>& body, Track& track) {
  const std::optional<int> version = VersionOf(body, kTrackHeaderSize);
  if (!version || !IsUnitMatrix(body, kTrackMatrix[*version])) return false;
  track.shownWidth = static_cast<int>(LoadBe32(body.data() + kTrackWidth[*version]) >> 16);
  track.shownHeight = static_cast<int>(LoadBe32(body.data() + kTrackWidth[*version] + 4) >> 16);
  return true;
}

// Reads the one sample entry of a sample description into the track's stream.
bool ReadDescription(const std::vector<BYTE>& body, const FileBrands& brands, Track& track) {
  if (body.size() < kDescriptionHeaderSize + kEntryHeaderSize) return false;
  if (LoadBe32(body.data() + 4) != 1) return false;
  const std::uint32_t entrySize = LoadBe32(body.data() + kDescriptionHeaderSize);
  if (entrySize < kEntryHeaderSize || entrySize > body.size() - kDescriptionHeaderSize)
    return false;
  const std::vector<BYTE> entry(body.begin() + kDescriptionHeaderSize,
                                body.begin() + kDescriptionHeaderSize + entrySize);
  if (track.kind == Kind::kVideo) {
    track.video = ReadVideoEntry(entry);
    if (!track.video) return false;
  } else if (track.kind == Kind::kAudio) {
    const SoundContext sound{.isoFile = brands.isoFile,
                             .quickTimeCompatible = brands.quickTimeCompatible,
                             .descriptionVersion = body[0],
                             .mediaTimescale = track.timescale};
    track.audio = ReadAudioEntry(entry, sound);
    if (!track.audio) return false;
  } else {
    return false;
  }
  return true;
}

// Boxes that libavformat takes as a sign of a broken file when they appear below a track.
bool IsTopLevelOnly(std::uint32_t type) { return type == Code("trak") || type == Code("mdat"); }

bool AcceptOther(BoxReader& reader, const Box& box, bool insideTrack);

// Walks a box's children, giving each to visit, which takes it (true), refuses it (false) or
// leaves it (none) to AcceptOther; false when a child is damaged or refused, or when the box
// lies too deep for its children to be walked. Only the movie box may hold tracks.
template <class Visit>
bool WalkChildren(BoxReader& reader, const Box& parent, bool insideTrack, Visit visit) {
  BoxWalk walk(reader, parent);
  Box child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kBox) return false;
    if (parent.type != Code("moov") && IsTopLevelOnly(child.type)) return false;
    const std::optional<bool> taken = visit(child);
    if (taken ? !*taken : !AcceptOther(reader, child, insideTrack)) return false;
  }
  return true;
}

// Walks user data, metadata and edit boxes as libavformat does, for the boxes it would parse.
bool WalkPassive(BoxReader& reader, const Box& box, bool insideTrack) {
  // A cover picture in a track's metadata would become a stream of its own inside the track.
  if (box.type == Code("ilst") && insideTrack) return false;
  Box children = box;
  if (box.type == Code("meta")) {
    const std::optional<std::uint64_t> start = MetadataStart(reader, box);
    if (!start) return false;
    children.body = *start;
  }
  return WalkChildren(reader, children, insideTrack, [&](const Box& child) -> std::optional<bool> {
    // Outside a track a handler only says how the movie's metadata is keyed.
    if (child.type == Code("hdlr") && !insideTrack) return true;
    return std::nullopt;
  });
}

// Takes a box that a walk's visitor leaves: walks it on when libavformat walks it and it holds
// no stream facts, skips it when libavformat skips it or its parse changes no layout, refuses
// it otherwise.
bool AcceptOther(BoxReader& reader, const Box& box, bool insideTrack) {
  if (IsPassiveContainer(box.type)) return WalkPassive(reader, box, insideTrack);
  return !LibavformatParses(box.type) || ChangesNoLayout(box.type);
}

// Reads the sample description; of the sample tables, whose bodies grow with the film, only
// the headers are read, to find the boxes among them that libavformat would parse.
bool ReadSampleTable(BoxReader& reader, const Box& table, const FileBrands& brands, Track& track) {
  return WalkChildren(reader, table, true, [&](const Box& child) -> std::optional<bool> {
    if (child.type != Code("stsd")) return std::nullopt;
    if (track.sawDescription) return false;  // libavformat refuses a second description
    track.sawDescription = true;
    const auto body = reader.ReadBody(child);
    return body && ReadDescription(*body, brands, track);
  });
}

// Checks the data references (`dref`), which libavformat reads entry by entry past the box's
// end when an entry says so: every entry must lie inside the box, and an alias record, a
// reference to another file whose fields libavformat reads on, is left to libavformat.
bool ReadDataReferences(const std::vector<BYTE>& body) {
  constexpr std::size_t kFirstEntry = 8;
  constexpr std::uint32_t kMinEntrySize = 12;
  constexpr std::uint32_t kLargestPlainAlias = 150;
  if (body.size() < kFirstEntry) return false;
  const std::uint32_t count = LoadBe32(body.data() + 4);
  if (count == 0) return false;
  std::size_t offset = kFirstEntry;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (body.size() - offset < kMinEntrySize) return false;
    const std::uint32_t size = LoadBe32(body.data() + offset);
    if (size < kMinEntrySize || size > body.size() - offset) return false;
    if (LoadCode(body.data() + offset + 4) == Code("alis") && size > kLargestPlainAlias)
      return false;
    offset += size;
  }
  return true;
}

bool ReadDataInformation(BoxReader& reader, const Box& information) {
  return WalkChildren(reader, information, true, [&](const Box& child) -> std::optional<bool> {
    if (child.type != Code("dref")) return std::nullopt;
    const auto body = reader.ReadBody(child);
    return body && ReadDataReferences(*body);
  });
}

bool ReadMediaInformation(BoxReader& reader, const Box& information, const FileBrands& brands,
                          Track& track) {
  return WalkChildren(reader, information, true, [&](const Box& child) -> std::optional<bool> {
    if (child.type == Code("hdlr")) {
      const auto body = reader.ReadBody(child);
      return body && ReadHandler(*body, track);
    }
    if (child.type == Code("stbl")) return ReadSampleTable(reader, child, brands, track);
    if (child.type == Code("dinf")) return ReadDataInformation(reader, child);
    return std::nullopt;
  });
}

bool ReadMedia(BoxReader& reader, const Box& media, const FileBrands& brands, Track& track) {
  bool sawTimescale = false;
  bool sawHandler = false;
  return WalkChildren(reader, media, true, [&](const Box& child) -> std::optional<bool> {
    if (child.type == Code("mdhd")) {
      const auto body = reader.ReadBody(child);
      if (!body) return false;
      const std::optional<int> version = VersionOf(*body, kMediaHeaderSize);
      if (!version) return false;
      track.timescale = LoadBe32(body->data() + kMediaTimescale[*version]);
      sawTimescale = true;
      return true;
    }
    if (child.type == Code("hdlr")) {
      const auto body = reader.ReadBody(child);
      sawHandler = true;
      return body && ReadHandler(*body, track);
    }
    if (child.type == Code("minf"))
      return sawTimescale && sawHandler && ReadMediaInformation(reader, child, brands, track);
    return std::nullopt;
  });
}

std::optional<StreamLayout> ReadTrack(BoxReader& reader, const Box& trak, const FileBrands& brands,
                                      bool& sizedByItsStream) {
  Track track;
  const bool read = WalkChildren(reader, trak, true, [&](const Box& child) -> std::optional<bool> {
    if (child.type == Code("tkhd")) {
      if (track.sawHeader) return false;  // libavformat refuses a second track header
      track.sawHeader = true;
      const auto body = reader.ReadBody(child);
      return body && ReadTrackHeader(*body, track);
    }
    if (child.type == Code("mdia")) {
      if (track.sawMedia) return false;
      track.sawMedia = true;
      return ReadMedia(reader, child, brands, track);
    }
    return std::nullopt;  // references (chapters, timecodes) among them are libavformat's
  });
  if (!read) return std::nullopt;
  if (track.audio) return AudioMediaType(*track.audio);
  if (!track.video) return std::nullopt;
  // Without a pixel shape libavformat derives one, once it has read the whole track, from the
  // track header's size when that differs from the picture's, by a floating-point
  // approximation that this reader leaves to it.
  const VideoEntry& video = *track.video;
  if (video.pixelWidth == 0 && track.shownWidth != 0 && track.shownHeight != 0 &&
      (track.shownWidth != video.width || track.shownHeight != video.height))
    return std::nullopt;
  sizedByItsStream = sizedByItsStream || SizedByItsStream(video);
  return VideoMediaType(video);
}

}  // namespace

std::optional<Movie> ReadMovie(BoxReader& reader, const Box& movie, const FileBrands& brands) {
  Movie found;
  bool sawHeader = false;
  const bool read =
      WalkChildren(reader, movie, false, [&](const Box& child) -> std::optional<bool> {
        if (child.type == Code("mvhd")) {
          if (sawHeader) return false;
          sawHeader = true;
          const auto body = reader.ReadBody(child);
          if (!body) return false;
          // libavformat turns and scales every track's picture by the movie's matrix too.
          const std::optional<int> version = VersionOf(*body, kMovieHeaderSize);
          if (!version || !IsUnitMatrix(*body, kMovieMatrix[*version])) return false;
          const std::uint32_t timescale = LoadBe32(body->data() + kMovieTimescale[*version]);
          const std::uint64_t duration = *version == 1 ? LoadBe64(body->data() + kMovieDuration[1])
                                                       : LoadBe32(body->data() + kMovieDuration[0]);
          // libavformat times a movie whose duration does not fit by its tracks instead.
          found.duration = MovieDuration(duration, timescale);
          return found.duration.has_value();
        }
        if (child.type == Code("trak")) {
          std::optional<StreamLayout> stream =
              ReadTrack(reader, child, brands, found.sizedByItsStream);
          if (!stream) return false;
          found.streams.push_back(std::move(*stream));
          return true;
        }
        // Fragments, whose duration libavformat takes from the fragments, compressed headers and
        // the like are refused as libavformat parses them.
        return std::nullopt;
      });
  if (!read || !sawHeader || found.streams.empty()) return std::nullopt;
  return found;
}

bool AcceptTopLevelBox(BoxReader& reader, const Box& box) {
  return AcceptOther(reader, box, false);
}

}  // namespace mediaplatform::mp4
