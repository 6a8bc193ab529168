// Tells offered streams apart and finds the ones that the header leaves incomplete.
#include "runtime/media/readers/avformat/stream_facts.h"

#include <algorithm>
#include <span>

namespace mediaplatform::avformat {
namespace {

bool LacksSize(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  return codec.codec_type == AVMEDIA_TYPE_VIDEO && (codec.width <= 0 || codec.height <= 0);
}

// Subtitle, data and other streams fall to the default: they never count as incomplete, even with
// an unknown codec.
bool LacksFacts(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  switch (codec.codec_type) {
    case AVMEDIA_TYPE_VIDEO:
      return codec.codec_id == AV_CODEC_ID_NONE || LacksSize(stream);
    case AVMEDIA_TYPE_AUDIO:
      return codec.codec_id == AV_CODEC_ID_NONE || codec.ch_layout.nb_channels <= 0 ||
             codec.sample_rate <= 0;
    default:
      return false;
  }
}

}  // namespace

// The disposition is a set of flags, so the cover picture is tested by its bit; such a stream has
// the video type and would otherwise be offered.
bool IsSplitterStream(const AVStream& stream) {
  return stream.codecpar->codec_type != AVMEDIA_TYPE_ATTACHMENT &&
         !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// An empty stream list needs its own test, since OfferedStreamLacksFacts finds nothing lacking in
// it. With the no-header flag, listed streams may be complete while others are still to come.
bool HeaderLacksFacts(const AVFormatContext& format) {
  return (format.ctx_flags & AVFMTCTX_NOHEADER) || format.nb_streams == 0 ||
         OfferedStreamLacksFacts(format);
}

bool OfferedStreamLacksFacts(const AVFormatContext& format) {
  const std::span<AVStream* const> streams(format.streams, format.nb_streams);
  return std::ranges::any_of(streams, [](const AVStream* stream) {
    return IsSplitterStream(*stream) && LacksFacts(*stream);
  });
}

// Narrower than OfferedStreamLacksFacts: an unknown codec or incomplete audio does not count here.
bool VideoLacksSize(const AVFormatContext& format) {
  const std::span<AVStream* const> streams(format.streams, format.nb_streams);
  return std::ranges::any_of(streams, [](const AVStream* stream) {
    return IsSplitterStream(*stream) && LacksSize(*stream);
  });
}

}  // namespace mediaplatform::avformat
