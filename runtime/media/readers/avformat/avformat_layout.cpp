// Reads a file's container layout through libavformat, behind the library's one C entry point.
#include "runtime/media/readers/avformat/avformat_layout.h"

#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "runtime/media/readers/avformat/allocation_cap.h"
#include "runtime/media/readers/avformat/audio_media_type.h"
#include "runtime/media/readers/avformat/container_naming.h"
#include "runtime/media/readers/avformat/duration.h"
#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/avformat/video_media_type.h"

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

HRESULT ReadLayout(int descriptor, ContainerLayout& layout) {
  InputFile input;
  if (HRESULT hr = OpenInputFile(descriptor, input); FAILED(hr)) return hr;
  AVFormatContext& format = *input.format;

  // Measuring reads the packets from where the header left the demuxer; naming seeks back.
  const std::optional<REFERENCE_TIME> duration = ContainerDuration(input);
  ContainerNaming naming = NameContainer(format);
  ContainerLayout found{.containerSubtype = naming.subtype,
                        .splitterName = std::move(naming.splitterName),
                        .readsFileItself = naming.readsFileItself,
                        .streams = {},
                        .duration = duration};
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (IsSplitterStream(*stream)) found.streams.push_back(StreamMediaType(*stream, naming.tags));
  }
  if (found.streams.empty()) return VFW_E_INVALID_FILE_FORMAT;
  layout = std::move(found);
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
  try {
    return mediaplatform::avformat::ReadLayout(descriptor, *layout);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
