// Finds the streams of a transport stream whose codec the demuxer will probe from packets.
#include "runtime/media/readers/avformat/untold_streams.h"

#include <algorithm>
#include <span>
#include <string_view>

extern "C" {
#include <libavutil/opt.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kTransportDemuxer = "mpegts";
// The demuxer's option that keeps it looking for tables, and so keeps the analysis going.
constexpr char kScanAllTables[] = "scan_all_pmts";

// The demuxer makes a stream of private data, or of a type it does not know, a data stream of
// raw bytes or of no codec until its packets have been probed.
bool IsUntold(const AVStream* stream) {
  const AVCodecParameters& codec = *stream->codecpar;
  return codec.codec_type == AVMEDIA_TYPE_DATA &&
         (codec.codec_id == AV_CODEC_ID_NONE || codec.codec_id == AV_CODEC_ID_BIN_DATA);
}

}  // namespace

void AwaitUntoldCodecs(AVFormatContext& format) {
  if (std::string_view(format.iformat->name) != kTransportDemuxer || !format.priv_data) return;
  const std::span<AVStream* const> streams(format.streams, format.nb_streams);
  if (std::ranges::any_of(streams, IsUntold))
    av_opt_set_int(format.priv_data, kScanAllTables, 1, 0);
}

}  // namespace mediaplatform::avformat
