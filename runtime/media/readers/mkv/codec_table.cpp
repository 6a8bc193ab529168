// libavformat's table of Matroska CodecIDs, with the codes of its RIFF tables for each codec.
#include "runtime/media/readers/mkv/codec_table.h"

#include <algorithm>

#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/wave_format_tags.h"

namespace mediaplatform::mkv {
namespace {

using enum CodecKind;

// In libavformat's order: it takes the first row whose prefix starts the CodecID. The rows of
// kUnknown hold codecs whose facts it completes from the stream, or whose private data it
// rewrites, which this reader does not follow.
constexpr CodecRow kCodecs[] = {
    {"A_AAC", kAac, kWaveFormatAac},
    {"A_AC3", kAudio, kWaveFormatDolbyAc3},
    {"A_ALAC", kUnknown, 0},
    {"A_DTS", kAudio, kWaveFormatDts},
    {"A_EAC3", kAudio, kWaveFormatDolbyAc3},
    {"A_FLAC", kFlac, kWaveFormatFlac},
    {"A_MLP", kUnknown, 0},
    {"A_MPEG/L2", kAudio, kWaveFormatMpeg},
    {"A_MPEG/L1", kAudio, kWaveFormatMpeg},
    {"A_MPEG/L3", kAudio, kWaveFormatMpegLayer3},
    {"A_OPUS", kAudio, kWaveFormatUnknown},
    {"A_PCM/FLOAT/IEEE", kAudio, kWaveFormatIeeeFloat},
    {"A_PCM/INT/BIG", kAudio, kWaveFormatPcm},
    {"A_PCM/INT/LIT", kAudio, kWaveFormatPcm},
    {"A_QUICKTIME/QDMC", kUnknown, 0},
    {"A_QUICKTIME/QDM2", kUnknown, 0},
    {"A_REAL/", kUnknown, 0},
    {"A_TRUEHD", kUnknown, 0},
    {"A_TTA1", kUnknown, 0},
    {"A_VORBIS", kAudio, kWaveFormatVorbis},
    {"A_WAVPACK4", kUnknown, 0},
    {"V_AV1", kVideo, Fourcc("AV01")},
    {"V_AVS2", kUnknown, 0},
    {"V_AVS3", kUnknown, 0},
    {"V_DIRAC", kUnknown, 0},
    {"V_FFV1", kVideo, Fourcc("FFV1")},
    {"V_MJPEG", kVideo, Fourcc("MJPG")},
    {"V_MPEG1", kUnknown, 0},
    {"V_MPEG2", kUnknown, 0},
    {"V_MPEG4/ISO/ASP", kVideo, Fourcc("FMP4")},
    {"V_MPEG4/ISO/AP", kVideo, Fourcc("FMP4")},
    {"V_MPEG4/ISO/SP", kVideo, Fourcc("FMP4")},
    {"V_MPEG4/ISO/AVC", kVideo, Fourcc("H264")},
    {"V_MPEGH/ISO/HEVC", kVideo, Fourcc("HEVC")},
    {"V_MPEG4/MS/V3", kVideo, Fourcc("MP43")},
    {"V_PRORES", kUnknown, 0},
    {"V_REAL/", kUnknown, 0},
    {"V_SNOW", kUnknown, 0},
    {"V_THEORA", kVideo, Fourcc("theo")},
    {"V_UNCOMPRESSED", kUnknown, 0},
    {"V_VP8", kVideo, Fourcc("VP80")},
    {"V_VP9", kVideoNoData, Fourcc("VP90")},
};

}  // namespace

const CodecRow* FindCodec(std::string_view codecId) {
  const auto* row = std::ranges::find_if(
      kCodecs, [&](const CodecRow& candidate) { return codecId.starts_with(candidate.prefix); });
  return row == std::end(kCodecs) ? nullptr : row;
}

}  // namespace mediaplatform::mkv
