// The table of containers that the platform has splitters for.
#include "runtime/media/readers/avformat/container_naming.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "runtime/media/readers/avformat/mpeg_pack.h"

namespace mediaplatform::avformat {
namespace {

// Turns the container that libavformat recognised into the splitter name, source subtype and kind
// of codec tags that the platform reports for it. NameContainer cuts the demuxer's name list to
// its first entry and looks that up in a constant table. An MPEG-2 program stream is settled
// before the lookup, because its demuxer's row describes MPEG-1. A demuxer without a row gets a
// name built from its own and a null subtype.
struct ContainerRow {
  std::string_view demuxer;  // the first of the demuxer's short names
  GUID subtype;
  std::u16string_view splitterName;
  bool readsFileItself;
  ContainerTags tags;
};

constexpr std::u16string_view kMpeg1Splitter = u"MPEG-I Stream Splitter";
constexpr std::u16string_view kMpeg2Splitter = u"MPEG-2 Splitter";
constexpr std::u16string_view kSplitterSuffix = u" Splitter";
constexpr std::string_view kMpegProgramDemuxer = "mpeg";
constexpr ContainerTags kOwn = ContainerTags::kOwnCodes;
constexpr ContainerTags kRiff = ContainerTags::kRiffCodes;
constexpr ContainerTags kNone = ContainerTags::kNoCodes;

constexpr ContainerRow kContainers[] = {
    {kMpegProgramDemuxer, MEDIASUBTYPE_MPEG1System, kMpeg1Splitter, false, kOwn},
    {"mpegts", MEDIASUBTYPE_MPEG2_TRANSPORT, kMpeg2Splitter, false, kNone},
    {"mpegvideo", MEDIASUBTYPE_MPEG1Video, kMpeg1Splitter, false, kOwn},
    {"mp3", MEDIASUBTYPE_MPEG1Audio, kMpeg1Splitter, false, kOwn},
    {"mov", GUID_NULL, u"MP4 Splitter", false, kOwn},
    {"matroska", GUID_NULL, u"Matroska Splitter", false, kRiff},
    {"ogg", GUID_NULL, u"Ogg Splitter", false, kOwn},
    {"flac", GUID_NULL, u"FLAC Parser", false, kOwn},
    {"flv", GUID_NULL, u"FLV Splitter", false, kOwn},
    {"asf", MEDIASUBTYPE_Asf, u"WM ASF Reader", true, kRiff},
    {"avi", MEDIASUBTYPE_Avi, u"AVI Splitter", false, kRiff},
    {"wav", MEDIASUBTYPE_WAVE, u"Wave Parser", false, kRiff},
};

// Returns the demuxer's first short name ("mov" of "mov,mp4,m4a,3gp,3g2,mj2").
std::string_view FirstName(const AVInputFormat& demuxer) {
  const std::string_view names = demuxer.name;
  // Without a comma, find returns npos and substr then takes the whole name.
  return names.substr(0, names.find(','));
}

// Names a container that the table does not hold: "NUT Splitter" for the "nut" demuxer.
std::u16string SplitterNameOf(std::string_view demuxer) {
  std::u16string name;
  std::ranges::transform(demuxer, std::back_inserter(name), [](char c) {
    // The cast keeps toupper defined for a char that is negative where char is signed.
    return static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
  });
  name += kSplitterSuffix;
  return name;
}

}  // namespace

ContainerNaming NameContainer(AVFormatContext& format) {
  const std::string_view demuxer = FirstName(*format.iformat);
  // This must come before the table, since one demuxer reads both kinds and its row is the MPEG-1
  // one. Without a byte reader the pack can't be examined, and the file gets that row.
  if (demuxer == kMpegProgramDemuxer && format.pb && StartsWithMpeg2Pack(*format.pb))
    return {MEDIASUBTYPE_MPEG2_PROGRAM, std::u16string(kMpeg2Splitter), false, kOwn};
  const auto* row = std::ranges::find(kContainers, demuxer, &ContainerRow::demuxer);
  if (row == std::end(kContainers)) return {GUID_NULL, SplitterNameOf(demuxer), false, kOwn};
  return {row->subtype, std::u16string(row->splitterName), row->readsFileItself, row->tags};
}

}  // namespace mediaplatform::avformat
