// Converts libavformat's durations into the platform's 100-ns units, or measures them.
#include "runtime/media/readers/avformat/duration.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "runtime/media/readers/avformat/aiff_frames.h"
#include "runtime/media/readers/avformat/amr_frames.h"
#include "runtime/media/readers/avformat/dv_system.h"
#include "runtime/media/readers/avformat/h264_sequence.h"
#include "runtime/media/readers/avformat/mpc8_stream_header.h"
#include "runtime/media/readers/avformat/mpeg_pack.h"
#include "runtime/media/readers/avformat/packet_durations.h"
#include "runtime/media/readers/avformat/reference_time.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/avformat/voc_blocks.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kAiffDemuxer = "aiff";
constexpr std::string_view kMpegProgramDemuxer = "mpeg";
constexpr std::string_view kH264Demuxer = "h264";
// The bit rate that an MPEG-1 or MPEG-2 video sequence header's variable-rate marker (all 18
// bits set, in units of 400 bit/s) reads as: no rate of the stream's at all.
constexpr std::int64_t kVariableRateMarker = 0x3FFFF * std::int64_t{400};

// Returns what libavformat gives: the container's duration, else the longest of the offered
// streams' own.
std::optional<REFERENCE_TIME> StatedDuration(const AVFormatContext& format) {
  if (const auto whole = DurationInReferenceTime(format.duration, AV_TIME_BASE_Q)) return whole;
  std::optional<REFERENCE_TIME> longest;
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (!IsSplitterStream(*stream)) continue;
    const auto own = DurationInReferenceTime(stream->duration, stream->time_base);
    if (own && (!longest || *own > *longest)) longest = own;
  }
  return longest;
}

// Returns the bytes per second of the offered streams when all are PCM (a fixed number of
// bits for every sample of every channel); 0 when a stream is not PCM, or when the channels and
// rates that the header states make more bytes per second than 64 bits count.
std::int64_t PcmBytesPerSecond(const AVFormatContext& format) {
  std::int64_t bytesPerSecond = 0;
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (!IsSplitterStream(*stream)) continue;
    const AVCodecParameters& codec = *stream->codecpar;
    const int bits = av_get_bits_per_sample(codec.codec_id);
    if (codec.codec_type != AVMEDIA_TYPE_AUDIO || bits <= 0 || bits % 8 != 0) return 0;
    // At most 8 bytes a sample of INT_MAX channels, which fits.
    const std::int64_t frameBytes =
        std::int64_t{bits / 8} * std::max(codec.ch_layout.nb_channels, 0);
    const std::optional<std::int64_t> streamBytes =
        CheckedMultiply<std::int64_t>(frameBytes, std::max(codec.sample_rate, 0));
    const std::optional<std::int64_t> sum =
        streamBytes ? CheckedAdd(bytesPerSecond, *streamBytes) : std::nullopt;
    if (!sum) return 0;
    bytesPerSecond = *sum;
  }
  return bytesPerSecond;
}

// Times PCM by the bytes that follow the header, as libavformat's own estimate would.
std::optional<REFERENCE_TIME> PcmDuration(const InputFile& input) {
  const std::int64_t bytesPerSecond = PcmBytesPerSecond(*input.format);
  const std::int64_t dataBytes = input.reader.size - input.headerEnd;
  if (bytesPerSecond <= 0 || input.reader.size < 0 || dataBytes <= 0) return std::nullopt;
  return ReferenceTimeRoundedToNearest(dataBytes, 1, bytesPerSecond);
}

// Returns whether the file is PCM in VOC, which VocPcmDuration times.
bool IsVocPcm(const AVFormatContext& format) {
  return IsVoc(format) && format.pb && PcmBytesPerSecond(format) > 0;
}

// Times PCM in VOC by the samples that its blocks hold: libavformat counts the blocks'
// headers as sound when it estimates from the bit rate, and reads the file packet by packet
// when it measures. The blocks walked stand for those of a longer file. Moves the reader.
std::optional<REFERENCE_TIME> VocPcmDuration(const InputFile& input) {
  const AVFormatContext& format = *input.format;
  const std::int64_t bytesPerSecond = PcmBytesPerSecond(format);
  const std::optional<VocSound> sound = VocSoundBytes(*format.pb, input.reader.size);
  if (!sound || sound->walkedBytes <= 0) return std::nullopt;
  const std::optional<std::int64_t> perSecond = CheckedMultiply(sound->walkedBytes, bytesPerSecond);
  if (!perSecond) return std::nullopt;
  return ReferenceTimeRoundedToNearest(sound->soundBytes, sound->blockBytes, *perSecond);
}

// Times Musepack SV8 by the samples that its stream header states, less the silence at its
// beginning; libavformat counts only the whole packets of frames among them.
std::optional<REFERENCE_TIME> Musepack8Duration(const AVFormatContext& format) {
  if (!IsMusepack8(format) || !format.pb) return std::nullopt;
  const int rate = format.streams[0]->codecpar->sample_rate;
  const std::optional<std::uint64_t> samples = Mpc8PlayedSamples(*format.pb);
  if (!samples || rate <= 0) return std::nullopt;
  // 63 bits at most, as the header's integers hold.
  return ReferenceTimeRoundedToNearest(static_cast<std::int64_t>(*samples), 1, rate);
}

// Times GSM in AIFF-C by COMM's frame count, which counts sample frames as the format defines
// them; libavformat takes it for a count of 160-sample blocks.
std::optional<REFERENCE_TIME> AiffGsmDuration(const AVFormatContext& format) {
  if (std::string_view(format.iformat->name) != kAiffDemuxer || format.nb_streams != 1 ||
      !format.pb)
    return std::nullopt;
  const AVCodecParameters& codec = *format.streams[0]->codecpar;
  if (codec.codec_id != AV_CODEC_ID_GSM || codec.sample_rate <= 0) return std::nullopt;
  const auto frames = AiffSampleFrames(*format.pb);
  if (!frames) return std::nullopt;
  return ReferenceTimeRoundedToNearest(*frames, 1, codec.sample_rate);
}

bool IsProgramStream(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kMpegProgramDemuxer;
}

// Times a program stream by the mux rate of its first pack header, the rate at which its writer
// packs the streams: the last resort, since a writer that does not know its streams' rates
// states a rate far above them.
std::optional<REFERENCE_TIME> MuxRateDuration(const InputFile& input) {
  AVFormatContext& format = *input.format;
  if (!IsProgramStream(format) || !format.pb || input.reader.size <= 0) return std::nullopt;
  const std::optional<std::int64_t> bytesPerSecond = FirstPackBytesPerSecond(*format.pb);
  if (!bytesPerSecond) return std::nullopt;
  return ReferenceTimeRoundedToNearest(input.reader.size, 1, *bytesPerSecond);
}

// Returns whether libavformat's estimate from the bit rate is exact: PCM, and raw DV, whose
// frames all have the size of its system.
bool EstimateIsExact(const AVFormatContext& format) {
  return PcmBytesPerSecond(format) > 0 || IsRawDv(format);
}

// Returns whether the file is elementary H.264 whose parameter set states no timing: the
// demuxer then counts 25 pictures a second of its own, which times nothing of the file's.
bool IsH264OfNoStatedRate(const AVFormatContext& format) {
  if (std::string_view(format.iformat->name) != kH264Demuxer || format.nb_streams != 1)
    return false;
  const AVCodecParameters& codec = *format.streams[0]->codecpar;
  const std::size_t size = codec.extradata ? static_cast<std::size_t>(codec.extradata_size) : 0;
  const auto sequence = ReadH264Sequence(std::span(codec.extradata, size));
  return !sequence || !sequence->timingStated;
}

// Returns whether libavformat's estimate from the bit rate rests on an MPEG video stream whose
// sequence header marks its rate variable: the marker read as a rate times nothing.
bool EstimateRestsOnTheVariableRateMarker(const AVFormatContext& format) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVCodecParameters& codec = *format.streams[i]->codecpar;
    if ((codec.codec_id == AV_CODEC_ID_MPEG1VIDEO || codec.codec_id == AV_CODEC_ID_MPEG2VIDEO) &&
        codec.bit_rate == kVariableRateMarker)
      return true;
  }
  return false;
}

}  // namespace

std::optional<REFERENCE_TIME> ContainerDuration(InputFile& input) {
  const AVFormatContext& format = *input.format;
  if (const auto gsm = AiffGsmDuration(format)) return gsm;
  if (IsAmrStorage(format)) return AmrDuration(input);
  if (IsVocPcm(format)) return VocPcmDuration(input);
  if (const auto musepack = Musepack8Duration(format)) return musepack;
  const std::optional<REFERENCE_TIME> stated = StatedDuration(format);
  if (format.duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
    if (stated && IsProgramStream(format)) {
      // libavformat times a program stream to its last time stamp, which some writers put on
      // few packets: the pictures after it count too, where they can all be read.
      const auto measured = MeasurePackets(input);
      return measured ? std::max(*stated, measured->pictureEnd) : stated;
    }
    if (stated) return stated;
    if (const auto pcm = PcmDuration(input)) return pcm;
    if (const auto measured = MeasurePackets(input)) return measured->total;
    return MuxRateDuration(input);
  }
  if (stated && EstimateIsExact(format)) return stated;
  if (!stated && IsH264OfNoStatedRate(format)) return std::nullopt;
  // Only the pictures time a stream of the variable-rate marker, and elementary video without
  // a bit rate (MPEG-2, H.264) at the rate that its sequence header or parameter set states:
  // those of a first span, which stand for the rest of a longer file.
  if (EstimateRestsOnTheVariableRateMarker(format) || (!stated && !IsProgramStream(format)))
    return ExtrapolatedPacketTime(input);
  const auto measured = MeasurePackets(input);
  if (!measured) return stated ? stated : MuxRateDuration(input);
  if (!stated) return measured->total;
  return std::llabs(measured->total - *stated) <= measured->longest ? stated : measured->total;
}

}  // namespace mediaplatform::avformat
