// Reads a file's container layout through libavformat, behind the library's one C entry point.
#include "runtime/media/readers/avformat/avformat_layout.h"

#include <span>
#include <type_traits>
#include <utility>

#include "runtime/media/readers/avformat/allocation_cap.h"
#include "runtime/media/readers/avformat/audio_media_type.h"
#include "runtime/media/readers/avformat/container_naming.h"
#include "runtime/media/readers/avformat/duration.h"
#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/avformat/mpeg2_first_packet.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/avformat/video_media_type.h"
#include "runtime/media/readers/common/shortage_status.h"

extern "C" {
#include <libavutil/log.h>
}

static_assert(std::is_same_v<decltype(&MediaplatformReadAvformatLayout),
                             mediaplatform::ReadAvformatLayoutFunction>);

namespace mediaplatform::avformat {
namespace {

// Keeps libavformat and its codecs from writing anything to the process's output.
void SilenceLibrary() {
  static const bool silenced = (av_log_set_level(AV_LOG_QUIET), true);
  static_cast<void>(silenced);
}

// Makes the media type of an offered stream; subtitle and data streams become text streams
// without a format block, which the graph leaves unconnected.
StreamLayout StreamMediaType(const AVStream& stream, ContainerTags tags) {
  switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
      return VideoMediaType(stream, tags);
    case AVMEDIA_TYPE_AUDIO:
      return AudioMediaType(stream, tags);
    default:
      return {
          .majortype = MEDIATYPE_Text, .subtype = GUID_NULL, .formattype = GUID_NULL, .format = {}};
  }
}

// Reads the file into `found`, which the caller keeps only on S_OK. A refusal anywhere in the
// read fails it: libavformat answers from what it has when a parser, a decoder or a packet
// read runs short (no size, no channels, another codec, a shorter film), and a demuxer may
// leave out the streams beyond the cap.
HRESULT ReadLayout(int descriptor, ContainerLayout& found) {
  InputFile input;
  if (HRESULT hr = OpenInputFile(descriptor, input); FAILED(hr)) return hr;
  AVFormatContext& format = *input.format;

  // Measuring reads the packets from where the header left the demuxer; naming seeks back.
  found.duration = ContainerDuration(input);
  ContainerNaming naming = NameContainer(format);
  found.containerSubtype = naming.subtype;
  found.splitterName = std::move(naming.splitterName);
  found.readsFileItself = naming.readsFileItself;
  StateMpeg2Video(format, input.mpeg2ByFirstPacket);
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (IsSplitterStream(*stream)) found.streams.push_back(StreamMediaType(*stream, naming.tags));
  }
  if (HRESULT hr = RefusalStatus(input); FAILED(hr)) return hr;
  if (found.streams.empty()) return VFW_E_INVALID_FILE_FORMAT;
  return S_OK;
}

}  // namespace
}  // namespace mediaplatform::avformat

extern "C" HRESULT MediaplatformReadAvformatLayout(int descriptor,
                                                   mediaplatform::ContainerLayout* layout) {
  if (!layout) return E_POINTER;
  if (descriptor < 0) return E_INVALIDARG;
  mediaplatform::avformat::SilenceLibrary();
  mediaplatform::avformat::CapLibraryAllocations();
  return mediaplatform::ShortageAsStatus([&] {
    mediaplatform::ContainerLayout found{};
    const HRESULT hr = mediaplatform::avformat::ReadLayout(descriptor, found);
    if (SUCCEEDED(hr)) *layout = std::move(found);
    return hr;
  });
}
