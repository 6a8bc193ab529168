// Finds the file type and the movie box among a file's top-level boxes.
#include "runtime/media/readers/mp4/mp4_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/fragmented_duration.h"
#include "runtime/media/readers/mp4/movie_box.h"
#include "runtime/media/readers/mp4/movie_duration.h"
#include "runtime/media/readers/mp4/sample_table_claims.h"

namespace mediaplatform {
namespace {

constexpr std::array kQuickTimeFirstBoxes = {Fourcc("moov"), Fourcc("mdat"), Fourcc("wide"),
                                             Fourcc("free"), Fourcc("skip")};
// Boxes that may lie on past the end of a cut file once the movie box has been read.
constexpr std::array kPassiveBoxes = {Fourcc("mdat"), Fourcc("wide"), Fourcc("free"),
                                      Fourcc("skip")};
constexpr std::string_view kQuickTimeBrand = "qt  ";

bool StartsIsoMedia(std::uint32_t type) {
  return type == Fourcc("ftyp") ||
         std::ranges::find(kQuickTimeFirstBoxes, type) != kQuickTimeFirstBoxes.end();
}

// Reads the major brand and the compatible ones; false for a still image file (AVIF).
bool ReadFileType(std::span<const BYTE> body, mp4::FileBrands& brands) {
  ByteCursor fields(body);
  const std::uint32_t major = fields.Code();
  fields.Skip(4);  // minor version
  const std::span<const BYTE> compatibleBrands = fields.Rest();
  if (!fields.Ok() || major == Fourcc("avif")) return false;
  brands.isoFile = major != Fourcc("qt  ");
  // libavformat keeps the compatible brands as one string, which ends at the first zero byte.
  std::string_view compatible(reinterpret_cast<const char*>(compatibleBrands.data()),
                              compatibleBrands.size());
  compatible = compatible.substr(0, compatible.find('\0'));
  brands.quickTimeCompatible = compatible.find(kQuickTimeBrand) != std::string_view::npos;
  return true;
}

// Answers for an ISO media file that this reader leaves: libavformat may describe it, unless
// its sample tables claim more than the file could hold, which would make libavformat index
// millions of samples that are not there.
HRESULT LeftToLibavformat(ByteSource& file) {
  ReadBudget budget = mp4::kProbeBudget;
  ElementReader census(file, budget);
  return mp4::SampleTablesFitTheFile(census, file.Size()) ? VFW_E_UNKNOWN_FILE_TYPE
                                                          : VFW_E_INVALID_FILE_FORMAT;
}

// Times the movie by its header, or a fragmented one by what its fragments add; none when the
// reader leaves the file to libavformat (fragments of a movie that does not say it has them).
std::optional<mp4::StatedDuration> MovieDuration(ElementReader& reader, const mp4::Movie& movie,
                                                 bool sawFragment) {
  if (movie.extends) return mp4::FragmentedMovieDuration(reader, movie);
  if (sawFragment || !movie.header.duration) return std::nullopt;
  const std::optional<REFERENCE_TIME> duration =
      mp4::MovieDuration(*movie.header.duration, movie.header.timescale);
  // libavformat times a movie whose duration does not fit by its tracks instead.
  if (!duration) return std::nullopt;
  return mp4::StatedDuration(duration);
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  ReadAheadSource file(direct);
  ReadBudget budget = mp4::kProbeBudget;
  ElementReader reader(file, budget);
  mp4::BoxWalk top(reader, mp4::kBoxFormat, 0, file.Size());
  mp4::FileBrands brands;
  std::optional<Element> movie;
  bool sawFileType = false;
  bool sawFragment = false;
  bool first = true;
  Element box;
  for (Step step; (step = top.Next(box)) != Step::kEnd; first = false) {
    if (first && (step == Step::kDamaged || !StartsIsoMedia(box.type)))
      return VFW_E_UNKNOWN_FILE_TYPE;
    if (step == Step::kDamaged) return LeftToLibavformat(file);
    if (step == Step::kOverrun) {
      // A cut file keeps its answer when what was cut is media data after the movie.
      if (!movie || std::ranges::find(kPassiveBoxes, box.type) == kPassiveBoxes.end())
        return LeftToLibavformat(file);
      break;
    }
    if (box.type == Fourcc("ftyp")) {
      if (sawFileType) return LeftToLibavformat(file);
      sawFileType = true;
      const auto body = reader.ReadBody(box);
      if (!body || !ReadFileType(*body, brands)) return LeftToLibavformat(file);
    } else if (box.type == Fourcc("moov")) {
      if (!movie) movie = box;  // libavformat skips any later one
    } else if (box.type == Fourcc("moof")) {
      // Read once the movie is known; libavformat drops a fragment before the movie's tracks.
      if (!movie) return LeftToLibavformat(file);
      sawFragment = true;
    } else if (std::ranges::find(kPassiveBoxes, box.type) == kPassiveBoxes.end() &&
               !mp4::AcceptTopLevelBox(reader, box)) {
      return LeftToLibavformat(file);
    }
  }
  if (!movie) return first ? VFW_E_UNKNOWN_FILE_TYPE : LeftToLibavformat(file);
  std::optional<mp4::Movie> found = mp4::ReadMovie(reader, *movie, brands);
  if (!found) return LeftToLibavformat(file);
  const std::optional<mp4::StatedDuration> duration = MovieDuration(reader, *found, sawFragment);
  if (!duration) return LeftToLibavformat(file);
  // A picture whose size libavformat learns from the stream is described from its entry only
  // where the file may not go to libavformat.
  if (found->sizedByItsStream) {
    if (const HRESULT left = LeftToLibavformat(file); left == VFW_E_UNKNOWN_FILE_TYPE) return left;
  }
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"MP4 Splitter",
                           .readsFileItself = false,
                           .streams = std::move(found->streams),
                           .duration = *duration};
  return S_OK;
}

}  // namespace

HRESULT ReadMp4Layout(ByteSource& file, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(file, layout); });
}

}  // namespace mediaplatform
