// Reads the first packets of MPEG-1 coded video streams for the sequence extension of MPEG-2.
#include "runtime/media/readers/avformat/mpeg2_first_packet.h"

#include <algorithm>
#include <array>
#include <memory>

#include "runtime/media/readers/avformat/format_block.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/common/mpeg_video_start.h"

namespace mediaplatform::avformat {
namespace {

// Packets that may be read for the first one of each such stream: a container interleaves a
// stream's first packet among the first of the others.
constexpr int kFirstPackets = 8;
constexpr std::array<BYTE, 4> kSequenceHeaderCode = {0x00, 0x00, 0x01, 0xB3};

// Returns whether the private data begins with a sequence header, whose next start code tells
// MPEG-2 from MPEG-1.
bool HoldsSequenceHeader(std::span<const BYTE> data) {
  return data.size() >= kSequenceHeaderCode.size() &&
         std::ranges::equal(data.first(kSequenceHeaderCode.size()), kSequenceHeaderCode);
}

bool IsUnsettled(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  return IsSplitterStream(stream) && codec.codec_type == AVMEDIA_TYPE_VIDEO &&
         codec.codec_id == AV_CODEC_ID_MPEG1VIDEO && !HoldsSequenceHeader(CodecData(codec));
}

}  // namespace

bool LeavesMpegVideoUnsettled(const AVFormatContext& format) {
  return std::ranges::any_of(std::span(format.streams, format.nb_streams),
                             [](const AVStream* stream) { return IsUnsettled(*stream); });
}

std::vector<int> Mpeg2StreamsByFirstPacket(AVFormatContext& format, const FileReader& reader,
                                           std::int64_t stopAfterBytes) {
  std::vector<int> unsettled;
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (IsUnsettled(*stream)) unsettled.push_back(stream->index);
  }
  std::vector<int> mpeg2;
  // A refused allocation leaves the streams as coded; the read's refusal watch fails it.
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) return mpeg2;
  format.flags |= AVFMT_FLAG_NOPARSE;  // the packets as the container holds them
  for (int read = 0; read < kFirstPackets && !unsettled.empty() &&
                     reader.bytesRead < stopAfterBytes && av_read_frame(&format, packet.get()) >= 0;
       ++read) {
    const auto first = std::ranges::find(unsettled, packet->stream_index);
    if (first != unsettled.end()) {
      if (StartsMpeg2VideoSequence(
              std::span<const BYTE>(packet->data, static_cast<std::size_t>(packet->size))))
        mpeg2.push_back(*first);
      unsettled.erase(first);
    }
    av_packet_unref(packet.get());
  }
  return mpeg2;
}

void StateMpeg2Video(AVFormatContext& format, std::span<const int> streams) {
  for (const int index : streams) {
    // A reading again that a refusal cut short may hold fewer streams; the refusal fails it.
    if (index < 0 || static_cast<unsigned>(index) >= format.nb_streams) continue;
    AVCodecParameters& codec = *format.streams[index]->codecpar;
    if (codec.codec_id == AV_CODEC_ID_MPEG1VIDEO) codec.codec_id = AV_CODEC_ID_MPEG2VIDEO;
  }
}

}  // namespace mediaplatform::avformat
