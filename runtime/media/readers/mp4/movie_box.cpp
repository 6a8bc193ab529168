// Walks the movie box and each track's header boxes down to the sample description.
#include "runtime/media/readers/mp4/movie_box.h"

#include <array>

#include "runtime/media/readers/mp4/big_endian.h"
#include "runtime/media/readers/mp4/movie_duration.h"
#include "runtime/media/readers/mp4/sample_entry.h"
#include "runtime/media/readers/mp4/track_media_type.h"

namespace mediaplatform::mp4 {
namespace {

// Offsets in the bodies of the header boxes for their versions 0 and 1.
constexpr std::size_t kMovieHeaderSize[] = {20, 32};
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
// The unit matrix of a track header: a picture shown as stored, neither turned nor scaled.
constexpr std::array<std::uint32_t, 9> kUnitMatrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};

enum class Kind { kUnknown, kVideo, kAudio };

struct Track {
  Kind kind = Kind::kUnknown;
  std::uint32_t timescale = 0;
  int shownWidth = 0;  // the track header's size, in whole pixels
  int shownHeight = 0;
  std::optional<StreamLayout> stream;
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
// codec or makes subtitles, which this reader leaves to libavformat.
bool ReadHandler(const std::vector<BYTE>& body, Track& track) {
  if (body.size() < kHandlerSubtypeOffset + 4) return false;
  const std::uint32_t subtype = LoadCode(body.data() + kHandlerSubtypeOffset);
  if (subtype == Code("vide")) track.kind = Kind::kVideo;
  if (subtype == Code("soun")) track.kind = Kind::kAudio;
  return subtype != Code("m1a ") && subtype != Code("subp") && subtype != Code("clcp");
}

bool ReadTrackHeader(const std::vector<BYTE>& body, Track& track) {
  const std::optional<int> version = VersionOf(body, kTrackHeaderSize);
  if (!version) return false;
  for (std::size_t i = 0; i < kUnitMatrix.size(); ++i)
    if (LoadBe32(body.data() + kTrackMatrix[*version] + 4 * i) != kUnitMatrix[i]) return false;
  track.shownWidth = static_cast<int>(LoadBe32(body.data() + kTrackWidth[*version]) >> 16);
  track.shownHeight = static_cast<int>(LoadBe32(body.data() + kTrackWidth[*version] + 4) >> 16);
  return true;
}

// Reads the one sample entry of a sample description into the track's stream.
bool ReadDescription(const std::vector<BYTE>& body, const FileBrands& brands, Track& track) {
  if (body.size() < kDescriptionHeaderSize + kEntryHeaderSize) return false;
  if (LoadBe32(body.data() + 4) != 1) return false;
  const std::uint32_t entrySize = LoadBe32(body.data() + kDescriptionHeaderSize);
  if (entrySize < kEntryHeaderSize || entrySize > body.size() - kDescriptionHeaderSize) return false;
  const std::vector<BYTE> entry(body.begin() + kDescriptionHeaderSize,
                                body.begin() + kDescriptionHeaderSize + entrySize);
  if (track.kind == Kind::kVideo) {
    const std::optional<VideoEntry> video = ReadVideoEntry(entry);
    if (!video) return false;
    // Without a pixel shape libavformat derives one from the track header's size when that
    // differs from the picture's, by a floating-point approximation this reader leaves to it.
    if (video->pixelWidth == 0 && track.shownWidth != 0 && track.shownHeight != 0 &&
        (track.shownWidth != video->width || track.shownHeight != video->height))
      return false;
    track.stream = VideoMediaType(*video);
  } else if (track.kind == Kind::kAudio) {
    const SoundContext sound{.isoFile = brands.isoFile,
                             .quickTimeCompatible = brands.quickTimeCompatible,
                             .descriptionVersion = body[0],
                             .mediaTimescale = track.timescale};
    const std::optional<AudioEntry> audio = ReadAudioEntry(entry, sound);
    if (!audio) return false;
    track.stream = AudioMediaType(*audio);
  } else {
    return false;
  }
  return true;
}

// Boxes that libavformat takes as a sign of a broken file when they appear below a track.
bool IsTopLevelOnly(std::uint32_t type) { return type == Code("trak") || type == Code("mdat"); }

// Walks a box's children, giving each to visit; false when one is damaged or visit refuses it.
// Only the movie box may hold tracks.
template <class Visit>
bool WalkChildren(BoxReader& reader, const Box& parent, Visit visit) {
  BoxWalk walk(reader, parent);
  Box child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kBox || !visit(child)) return false;
    if (parent.type != Code("moov") && IsTopLevelOnly(child.type)) return false;
  }
  return true;
}

// Reads the sample description and leaves the rest of the table box unread: the sample tables
// that follow the description grow with the film, and nothing in them describes a stream.
bool ReadSampleTable(BoxReader& reader, const Box& table, const FileBrands& brands, Track& track) {
  if (track.sawDescription) return false;
  BoxWalk walk(reader, table);
  Box child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kBox || IsTopLevelOnly(child.type)) return false;
    if (child.type != Code("stsd")) continue;
    track.sawDescription = true;
    const auto body = reader.ReadBody(child);
    return body && ReadDescription(*body, brands, track);
  }
  return true;
}

bool ReadMediaInformation(BoxReader& reader, const Box& information, const FileBrands& brands,
                          Track& track) {
  return WalkChildren(reader, information, [&](const Box& child) {
    if (child.type == Code("hdlr")) {
      const auto body = reader.ReadBody(child);
      return body && ReadHandler(*body, track);
    }
    if (child.type == Code("stbl")) return ReadSampleTable(reader, child, brands, track);
    return true;
  });
}

bool ReadMedia(BoxReader& reader, const Box& media, const FileBrands& brands, Track& track) {
  bool sawTimescale = false;
  bool sawHandler = false;
  return WalkChildren(reader, media, [&](const Box& child) {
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
    return true;
  });
}

std::optional<StreamLayout> ReadTrack(BoxReader& reader, const Box& trak, const FileBrands& brands) {
  Track track;
  const bool read = WalkChildren(reader, trak, [&](const Box& child) {
    if (child.type == Code("tkhd")) {
      const auto body = reader.ReadBody(child);
      return body && ReadTrackHeader(*body, track);
    }
    if (child.type == Code("mdia")) {
      if (track.sawMedia) return false;
      track.sawMedia = true;
      return ReadMedia(reader, child, brands, track);
    }
    return child.type != Code("tref");  // chapters and timecodes are libavformat's
  });
  if (!read) return std::nullopt;
  return track.stream;
}

}  // namespace

std::optional<Movie> ReadMovie(BoxReader& reader, const Box& movie, const FileBrands& brands) {
  Movie found;
  bool sawHeader = false;
  const bool read = WalkChildren(reader, movie, [&](const Box& child) {
    if (child.type == Code("mvhd")) {
      if (sawHeader) return false;
      sawHeader = true;
      const auto body = reader.ReadBody(child);
      if (!body) return false;
      const std::optional<int> version = VersionOf(*body, kMovieHeaderSize);
      if (!version) return false;
      const std::uint32_t timescale = LoadBe32(body->data() + kMovieTimescale[*version]);
      const std::uint64_t duration = *version == 1 ? LoadBe64(body->data() + kMovieDuration[1])
                                                   : LoadBe32(body->data() + kMovieDuration[0]);
      found.duration = MovieDuration(duration, timescale);
      return true;
    }
    if (child.type == Code("trak")) {
      std::optional<StreamLayout> stream = ReadTrack(reader, child, brands);
      if (!stream) return false;
      found.streams.push_back(std::move(*stream));
      return true;
    }
    // Fragments (whose duration libavformat takes from the fragments) and compressed headers.
    return child.type != Code("mvex") && child.type != Code("cmov");
  });
  if (!read || !sawHeader || found.streams.empty()) return std::nullopt;
  return found;
}

}  // namespace mediaplatform::mp4
