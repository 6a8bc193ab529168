// Marks the H.264 and HEVC streams whose size their parameter sets give, and reads it after the
// analysis.
#include "runtime/media/readers/avformat/sequence_sizes.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "runtime/media/readers/avformat/h264_sequence.h"
#include "runtime/media/readers/avformat/hevc_sequence.h"
#include "runtime/media/readers/avformat/stream_facts.h"

namespace mediaplatform::avformat {
namespace {

// A size that satisfies the analysis until the parameter set's replaces it.
constexpr int kStandInSide = 16;
// The H.264 decoder counts two ticks a picture (one a field) from its opening on, and the
// parser times pictures by the count that the analysis's codec context holds: its opening,
// refused by the list of decoders, still takes the count from the stream's options.
constexpr char kTicksOption[] = "ticks_per_frame";
constexpr char kTicksOfH264[] = "2";

bool IsSequenceCodec(AVCodecID codec) {
  return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC;
}

// Returns the names of every decoder of the library but H.264's and HEVC's, as a list of
// allowed ones.
std::string DecodersButSequenceCodecs() {
  std::string names;
  void* at = nullptr;
  while (const AVCodec* codec = av_codec_iterate(&at)) {
    if (!av_codec_is_decoder(codec) || IsSequenceCodec(codec->id)) continue;
    if (!names.empty()) names += ',';
    names += codec->name;
  }
  return names;
}

// Returns the picture size that the sequence parameter set in a stream's private data states.
std::optional<std::pair<int, int>> StatedSize(const AVCodecParameters& codec) {
  const std::size_t size = codec.extradata ? static_cast<std::size_t>(codec.extradata_size) : 0;
  const std::span<const BYTE> privateData(codec.extradata, size);
  if (codec.codec_id == AV_CODEC_ID_H264) {
    if (const auto sequence = ReadH264Sequence(privateData))
      return std::pair(sequence->width, sequence->height);
  } else if (const auto sequence = ReadHevcSequence(privateData)) {
    return std::pair(sequence->width, sequence->height);
  }
  return std::nullopt;
}

}  // namespace

SequenceSizes::SequenceSizes(AVFormatContext& format) : options_(format.nb_streams, nullptr) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    AVStream& stream = *format.streams[i];
    AVCodecParameters& codec = *stream.codecpar;
    if (IsSequenceCodec(codec.codec_id) && IsSplitterStream(stream) &&
        (codec.width <= 0 || codec.height <= 0))
      streams_.push_back(i);
  }
  // A container whose packets make its streams (FLV, MPEG program streams) may hold H.264 or
  // HEVC too: without their decoders, its analysis reads on to its limits, which costs less
  // than decoding one picture of 1080p.
  if (streams_.empty() && !(format.ctx_flags & AVFMTCTX_NOHEADER)) return;
  // The analysis hands the format's list to every decoder that it opens: one that names none
  // would keep it from opening any, and no decoder of a stream could state its facts.
  av_freep(&format.codec_whitelist);
  format.codec_whitelist = av_strdup(DecodersButSequenceCodecs().c_str());
  if (!format.codec_whitelist) throw std::bad_alloc();
  for (unsigned i : streams_) {
    if (format.streams[i]->codecpar->codec_id == AV_CODEC_ID_H264 &&
        av_dict_set(&options_[i], kTicksOption, kTicksOfH264, 0) < 0)
      throw std::bad_alloc();
    format.streams[i]->codecpar->width = kStandInSide;
    format.streams[i]->codecpar->height = kStandInSide;
  }
}

SequenceSizes::~SequenceSizes() {
  for (AVDictionary*& options : options_) av_dict_free(&options);
}

bool SequenceSizes::StateSizes(AVFormatContext& format) const {
  bool unreadSets = false;
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    AVCodecParameters& codec = *format.streams[i]->codecpar;
    const bool marked = std::ranges::find(streams_, i) != streams_.end();
    if (!IsSequenceCodec(codec.codec_id) || (!marked && codec.width > 0 && codec.height > 0))
      continue;
    const auto size = StatedSize(codec);
    codec.width = size ? size->first : 0;
    codec.height = size ? size->second : 0;
    // Parameter sets taken from the packets that state no size here may state one to the
    // decoder; a stream without any cannot be sized by it either.
    unreadSets = unreadSets || (!size && codec.extradata_size > 0);
  }
  return !unreadSets;
}

}  // namespace mediaplatform::avformat
