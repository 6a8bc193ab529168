// Reads the fields of the header boxes of a movie and its tracks from bodies of each version cut
// at the end of their last field and one byte before: each is read whole from the place its
// version puts it, or refused when a field runs past the body.
#include "runtime/media/readers/mp4/header_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/media/readers/mp4/movie_duration.h"
#include "tests/support/readers/box_builder.h"

namespace tarvelo::test {
namespace {

namespace mp4 = mediaplatform::mp4;

// The header box a case reads, and what is read of it.
enum class Reads {
  kMovieDuration,     // the movie header's duration, in 100-ns units; kUnknown when so marked
  kMediaDuration,     // the media header's duration in its units; kUnknown when so marked
  kExtendsDuration,   // the movie extends header's duration in its units; kUnknown when so marked
  kShownWidth,        // the track header's picture width
  kMediaTimescale,    // the media header's timescale
  kHandlerKind,       // the media kind that a handler names
  kDataReferencesOk,  // 1 for data references that all lie in their box
};

// What a case reads of a duration that its header marks unknown.
constexpr std::int64_t kUnknown = -1;

std::optional<std::int64_t> KnownOrMarked(std::optional<std::uint64_t> duration) {
  return duration ? static_cast<std::int64_t>(*duration) : kUnknown;
}

// Reads the body as the case says; none when the reader refuses it.
std::optional<std::int64_t> Read(Reads what, const Bytes& body) {
  mp4::Track track;
  mp4::MovieExtends extends;
  switch (what) {
    case Reads::kMovieDuration: {
      const std::optional<mp4::HeaderTiming> timing = mp4::ReadMovieHeader(body);
      if (!timing) return std::nullopt;
      if (!timing->duration) return kUnknown;
      return mp4::MovieDuration(*timing->duration, timing->timescale);
    }
    case Reads::kMediaDuration: {
      const std::optional<mp4::HeaderTiming> timing = mp4::ReadMediaHeader(body);
      if (!timing) return std::nullopt;
      return KnownOrMarked(timing->duration);
    }
    case Reads::kExtendsDuration:
      if (!mp4::ReadMovieExtendsHeader(body, extends)) return std::nullopt;
      return KnownOrMarked(extends.duration);
    case Reads::kShownWidth:
      if (!mp4::ReadTrackHeader(body, track)) return std::nullopt;
      return track.shownWidth;
    case Reads::kMediaTimescale: {
      const std::optional<mp4::HeaderTiming> timing = mp4::ReadMediaHeader(body);
      if (!timing) return std::nullopt;
      return timing->timescale;
    }
    case Reads::kHandlerKind:
      if (!mp4::ReadHandler(body, track)) return std::nullopt;
      return static_cast<std::int64_t>(track.kind);
    case Reads::kDataReferencesOk:
      if (!mp4::ReadDataReferences(body)) return std::nullopt;
      return 1;
  }
  return std::nullopt;
}

// The body of a box: what follows its 8-byte header, cut to at most size bytes.
Bytes BodyOf(const Bytes& box, std::size_t size = SIZE_MAX) {
  const std::size_t kept = std::min(box.size() - 8, size);
  return Bytes(box.begin() + 8, box.begin() + 8 + static_cast<std::ptrdiff_t>(kept));
}

// A movie header of version 1: 64-bit times and duration.
Bytes WideMovieHeader(std::uint32_t timescale, std::uint64_t duration) {
  return FullBox("mvhd", 1,
                 Join({Filler(16), Be32(timescale), Be64(duration), Be32(0x10000), Be16(0x100),
                       Filler(10), UnitMatrix(), Filler(28)}));
}

// A track header of version 1 of the given picture width (and height 24).
Bytes WideTrackHeader(std::uint16_t width) {
  return FullBox("tkhd", 1,
                 Join({Filler(48), UnitMatrix(), Be32(std::uint32_t{width} << 16),
                       Be32(std::uint32_t{24} << 16)}));
}

Bytes MediaHeader(BYTE version, std::uint32_t timescale) {
  const std::size_t times = version == 1 ? 16 : 8;
  const std::size_t duration = version == 1 ? 8 : 4;
  return FullBox("mdhd", version,
                 Join({Filler(times), Be32(timescale), Filler(duration), Filler(4)}));
}

// A media header whose duration field holds the given bytes.
Bytes MediaHeaderOfDuration(BYTE version, const Bytes& duration) {
  const std::size_t times = version == 1 ? 16 : 8;
  return FullBox("mdhd", version, Join({Filler(times), Be32(8000), duration, Filler(4)}));
}

// A movie extends header whose duration field holds the given bytes.
Bytes ExtendsHeader(BYTE version, const Bytes& duration) {
  return FullBox("mehd", version, duration);
}

const Bytes kAllOnes32 = Be32(0xFFFFFFFF);
const Bytes kAllOnes64 = Be64(~std::uint64_t{0});

Bytes Handler(std::string_view kind) {
  return FullBox("hdlr", 0, Join({Filler(4), Text(kind), Filler(13)}));
}

// Data references of one entry that declares entrySize bytes, of which the box holds 12.
Bytes References(std::uint32_t count, std::string_view type, std::uint32_t entrySize) {
  return FullBox("dref", 0, Join({Be32(count), BoxDeclaring(type, entrySize, Be32(1))}));
}

// Data references of one alias record of size bytes, all in the box.
Bytes Alias(std::uint32_t size) {
  return FullBox("dref", 0, Join({Be32(1), BoxDeclaring("alis", size, Filler(size - 8))}));
}

struct Case {
  const char* name;
  Reads what;
  Bytes body;
  std::optional<std::int64_t> read;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class HeaderBox : public testing::TestWithParam<Case> {};

TEST_P(HeaderBox, IsReadFromTheFieldsOfItsVersion) {
  EXPECT_EQ(Read(GetParam().what, GetParam().body), GetParam().read);
}

constexpr std::int64_t kFifthOfASecond = 2'000'000;
constexpr auto kVideo = static_cast<std::int64_t>(mp4::Kind::kVideo);

INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderBox,
    testing::Values(
        Case{"MovieHeader", Reads::kMovieDuration, BodyOf(MovieHeader(1000, 200)), kFifthOfASecond},
        Case{"MovieHeaderToItsMatrixEnd", Reads::kMovieDuration, BodyOf(MovieHeader(1000, 200), 72),
             kFifthOfASecond},
        Case{"MovieHeaderShortOfItsMatrix", Reads::kMovieDuration,
             BodyOf(MovieHeader(1000, 200), 71), std::nullopt},
        Case{"WideMovieHeader", Reads::kMovieDuration, BodyOf(WideMovieHeader(1000, 200), 84),
             kFifthOfASecond},
        Case{"WideMovieHeaderShortOfItsMatrix", Reads::kMovieDuration,
             BodyOf(WideMovieHeader(1000, 200), 83), std::nullopt},
        Case{"WideMovieHeaderOfA64BitDuration", Reads::kMovieDuration,
             BodyOf(WideMovieHeader(1, std::uint64_t{1} << 32)),
             (std::int64_t{1} << 32) * 10'000'000},
        Case{"MovieHeaderOfUnknownDuration", Reads::kMovieDuration,
             BodyOf(MovieHeader(1000, 0xFFFFFFFF)), kUnknown},
        Case{"WideMovieHeaderOfUnknownDuration", Reads::kMovieDuration,
             BodyOf(WideMovieHeader(1000, ~std::uint64_t{0})), kUnknown},
        Case{"WideMovieHeaderOfAllOnesInItsLowHalf", Reads::kMovieDuration,
             BodyOf(WideMovieHeader(1, 0xFFFFFFFF)), std::int64_t{0xFFFFFFFF} * 10'000'000},
        Case{"MediaHeaderOfUnknownDuration", Reads::kMediaDuration,
             BodyOf(MediaHeaderOfDuration(0, kAllOnes32)), kUnknown},
        Case{"WideMediaHeaderOfUnknownDuration", Reads::kMediaDuration,
             BodyOf(MediaHeaderOfDuration(1, kAllOnes64)), kUnknown},
        Case{"WideMediaHeaderOfAllOnesInItsLowHalf", Reads::kMediaDuration,
             BodyOf(MediaHeaderOfDuration(1, Be64(0xFFFFFFFF))), 0xFFFFFFFF},
        Case{"ExtendsHeader", Reads::kExtendsDuration, BodyOf(ExtendsHeader(0, Be32(400))), 400},
        Case{"WideExtendsHeader", Reads::kExtendsDuration,
             BodyOf(ExtendsHeader(1, Be64(std::uint64_t{1} << 40))), std::int64_t{1} << 40},
        Case{"ExtendsHeaderOfUnknownDuration", Reads::kExtendsDuration,
             BodyOf(ExtendsHeader(0, kAllOnes32)), kUnknown},
        Case{"WideExtendsHeaderShortOfItsDuration", Reads::kExtendsDuration,
             BodyOf(ExtendsHeader(1, Be32(400))), std::nullopt},
        Case{"MovieHeaderOfVersion2", Reads::kMovieDuration,
             BodyOf(FullBox("mvhd", 2, BodyOf(WideMovieHeader(1000, 200)))), std::nullopt},
        Case{"TrackHeader", Reads::kShownWidth, BodyOf(TrackHeader(32, 24), 84), 32},
        Case{"TrackHeaderShortOfItsHeight", Reads::kShownWidth, BodyOf(TrackHeader(32, 24), 83),
             std::nullopt},
        Case{"WideTrackHeader", Reads::kShownWidth, BodyOf(WideTrackHeader(32), 96), 32},
        Case{"WideTrackHeaderShortOfItsHeight", Reads::kShownWidth, BodyOf(WideTrackHeader(32), 95),
             std::nullopt},
        Case{"MediaHeader", Reads::kMediaTimescale, BodyOf(MediaHeader(0, 8000), 24), 8000},
        Case{"MediaHeaderShortOfItsLanguage", Reads::kMediaTimescale,
             BodyOf(MediaHeader(0, 8000), 23), std::nullopt},
        Case{"WideMediaHeader", Reads::kMediaTimescale, BodyOf(MediaHeader(1, 8000), 36), 8000},
        Case{"WideMediaHeaderShortOfItsLanguage", Reads::kMediaTimescale,
             BodyOf(MediaHeader(1, 8000), 35), std::nullopt},
        Case{"Handler", Reads::kHandlerKind, BodyOf(Handler("vide"), 12), kVideo},
        Case{"HandlerShortOfItsKind", Reads::kHandlerKind, BodyOf(Handler("vide"), 11),
             std::nullopt},
        Case{"DataReference", Reads::kDataReferencesOk, BodyOf(References(1, "url ", 12)), 1},
        Case{"DataReferencePastItsBox", Reads::kDataReferencesOk, BodyOf(References(1, "url ", 13)),
             std::nullopt},
        Case{"DataReferencesMoreThanTheBoxHolds", Reads::kDataReferencesOk,
             BodyOf(References(2, "url ", 12)), std::nullopt},
        Case{"NoDataReferences", Reads::kDataReferencesOk, BodyOf(References(0, "url ", 12)),
             std::nullopt},
        Case{"PlainAlias", Reads::kDataReferencesOk, BodyOf(Alias(150)), 1},
        Case{"LongerAlias", Reads::kDataReferencesOk, BodyOf(Alias(151)), std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo::test
