// Builds the video format blocks from a stream's codec parameters.
#include "runtime/media/readers/avformat/video_media_type.h"

#include <climits>
#include <cstddef>

#include "runtime/media/readers/avformat/codec_tags.h"
#include "runtime/media/readers/avformat/format_block.h"
#include "runtime/media/readers/avformat/reference_time.h"
#include "runtime/media/readers/common/mpeg_video_start.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/rational.h>
}

namespace mediaplatform::avformat {
namespace {

// The platform's MPEG-2 profile and level numbers (AM_MPEG2Profile, AM_MPEG2Level).
constexpr DWORD kMpeg2ProfileSimple = 1;
constexpr DWORD kMpeg2ProfileMain = 2;
constexpr DWORD kMpeg2ProfileSnrScalable = 3;
constexpr DWORD kMpeg2ProfileSpatiallyScalable = 4;
constexpr DWORD kMpeg2ProfileHigh = 5;
constexpr DWORD kMpeg2LevelLow = 1;
constexpr DWORD kMpeg2LevelMain = 2;
constexpr DWORD kMpeg2LevelHigh1440 = 3;
constexpr DWORD kMpeg2LevelHigh = 4;
// libavcodec's numbers for the same MPEG-2 levels: the level field of the profile indication.
constexpr int kCodecLevelHigh = 4;
constexpr int kCodecLevelHigh1440 = 6;
constexpr int kCodecLevelMain = 8;
constexpr int kCodecLevelLow = 10;

// Returns the platform's MPEG-2 profile for libavcodec's; 0 for one it has no number for.
DWORD Mpeg2Profile(int profile) {
  switch (profile) {
    case FF_PROFILE_MPEG2_SIMPLE:
      return kMpeg2ProfileSimple;
    case FF_PROFILE_MPEG2_MAIN:
      return kMpeg2ProfileMain;
    case FF_PROFILE_MPEG2_SNR_SCALABLE:
      return kMpeg2ProfileSnrScalable;
    case FF_PROFILE_MPEG2_SS:
      return kMpeg2ProfileSpatiallyScalable;
    case FF_PROFILE_MPEG2_HIGH:
      return kMpeg2ProfileHigh;
    default:
      return 0;
  }
}

// Returns the platform's MPEG-2 level for libavcodec's; 0 for one it has no number for.
DWORD Mpeg2Level(int level) {
  switch (level) {
    case kCodecLevelLow:
      return kMpeg2LevelLow;
    case kCodecLevelMain:
      return kMpeg2LevelMain;
    case kCodecLevelHigh1440:
      return kMpeg2LevelHigh1440;
    case kCodecLevelHigh:
      return kMpeg2LevelHigh;
    default:
      return 0;
  }
}

// Returns the time of one frame in 100-ns units; 0 when libavformat knows no frame rate.
REFERENCE_TIME AvgTimePerFrame(const AVStream& stream) {
  const AVRational rate =
      stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return 0;
  return ReferenceTimeRoundedToNearest(rate.den, 1, rate.num).value_or(0);
}

// Fills the fields that VIDEOINFOHEADER and VIDEOINFOHEADER2 share; extraBytes follow the
// bitmap header and count in its biSize.
template <class Header>
Header VideoHeader(const AVStream& stream, DWORD compression, std::size_t extraBytes) {
  const AVCodecParameters& codec = *stream.codecpar;
  Header header{};
  header.dwBitRate = Clamped<DWORD>(codec.bit_rate);
  header.AvgTimePerFrame = AvgTimePerFrame(stream);
  header.bmiHeader.biSize = Clamped<DWORD>(sizeof(BITMAPINFOHEADER) + extraBytes);
  header.bmiHeader.biWidth = codec.width;
  header.bmiHeader.biHeight = codec.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = Clamped<WORD>(codec.bits_per_coded_sample);
  header.bmiHeader.biCompression = compression;
  return header;
}

// Adds the picture's aspect ratio, from its size and its pixels' shape (square when unknown).
VIDEOINFOHEADER2 VideoHeader2(const AVStream& stream, DWORD compression, std::size_t extraBytes) {
  VIDEOINFOHEADER2 header = VideoHeader<VIDEOINFOHEADER2>(stream, compression, extraBytes);
  const AVCodecParameters& codec = *stream.codecpar;
  AVRational pixel =
      stream.sample_aspect_ratio.num > 0 ? stream.sample_aspect_ratio : codec.sample_aspect_ratio;
  if (pixel.num <= 0 || pixel.den <= 0) pixel = {1, 1};
  int x = 0;
  int y = 0;
  av_reduce(&x, &y, std::int64_t{codec.width} * pixel.num, std::int64_t{codec.height} * pixel.den,
            INT_MAX);
  header.dwPictAspectRatioX = Clamped<DWORD>(x);
  header.dwPictAspectRatioY = Clamped<DWORD>(y);
  return header;
}

StreamLayout Mpeg1Video(const AVStream& stream) {
  const std::span<const BYTE> sequenceHeader = CodecData(*stream.codecpar);
  MPEG1VIDEOINFO info{};
  info.hdr = VideoHeader<VIDEOINFOHEADER>(stream, 0, 0);
  info.cbSequenceHeader = Clamped<DWORD>(sequenceHeader.size());
  return {.majortype = MEDIATYPE_Video,
          .subtype = MEDIASUBTYPE_MPEG1Payload,
          .formattype = FORMAT_MPEGVideo,
          .format = FormatBlock(&info, offsetof(MPEG1VIDEOINFO, bSequenceHeader), sequenceHeader,
                                sizeof(MPEG1VIDEOINFO))};
}

StreamLayout Mpeg2Video(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  const std::span<const BYTE> sequenceHeader = CodecData(codec);
  MPEG2VIDEOINFO info{};
  info.hdr = VideoHeader2(stream, 0, 0);
  info.cbSequenceHeader = Clamped<DWORD>(sequenceHeader.size());
  info.dwProfile = Mpeg2Profile(codec.profile);
  info.dwLevel = Mpeg2Level(codec.level);
  return {.majortype = MEDIATYPE_Video,
          .subtype = MEDIASUBTYPE_MPEG2_VIDEO,
          .formattype = FORMAT_MPEG2Video,
          .format = FormatBlock(&info, offsetof(MPEG2VIDEOINFO, dwSequenceHeader), sequenceHeader,
                                sizeof(MPEG2VIDEOINFO))};
}

StreamLayout VideoInfo(const AVStream& stream, DWORD code) {
  const std::span<const BYTE> extra = CodecData(*stream.codecpar);
  const VIDEOINFOHEADER header = VideoHeader<VIDEOINFOHEADER>(stream, code, extra.size());
  return {.majortype = MEDIATYPE_Video,
          .subtype = FourccGuid(code),
          .formattype = FORMAT_VideoInfo,
          .format = FormatBlock(&header, sizeof(header), extra)};
}

StreamLayout VideoInfo2(const AVStream& stream, DWORD code) {
  const std::span<const BYTE> extra = CodecData(*stream.codecpar);
  const VIDEOINFOHEADER2 header = VideoHeader2(stream, code, extra.size());
  return {.majortype = MEDIATYPE_Video,
          .subtype = FourccGuid(code),
          .formattype = FORMAT_VideoInfo2,
          .format = FormatBlock(&header, sizeof(header), extra)};
}

}  // namespace

StreamLayout VideoMediaType(const AVStream& stream, ContainerTags tags) {
  const AVCodecParameters& codec = *stream.codecpar;
  // A container's MPEG-1 code cannot make an MPEG-2 stream MPEG-1: its own header says which.
  if (codec.codec_id == AV_CODEC_ID_MPEG1VIDEO)
    return StartsMpeg2VideoSequence(CodecData(codec)) ? Mpeg2Video(stream) : Mpeg1Video(stream);
  if (codec.codec_id == AV_CODEC_ID_MPEG2VIDEO) return Mpeg2Video(stream);
  if (tags == ContainerTags::kRiffCodes && codec.codec_tag != 0)
    return VideoInfo(stream, codec.codec_tag);
  return VideoInfo2(stream, VideoFourcc(codec, tags));
}

}  // namespace mediaplatform::avformat
