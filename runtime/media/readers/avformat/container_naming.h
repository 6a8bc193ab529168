// Names the splitter and the source subtype for a container as the platform names its own.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CONTAINER_NAMING_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CONTAINER_NAMING_H_

#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/codec_tags.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

struct ContainerNaming {
  GUID subtype;  // the source pin's subtype; GUID_NULL where the platform has none
  std::u16string splitterName;
  bool readsFileItself;  // a reader with no source filter before it (ASF)
  ContainerTags tags;    // what the codec tags of its streams are
};

// Names the container that libavformat recognised: "MPEG-I Stream Splitter" for MPEG-1 system
// streams and MPEG audio or video files, "MPEG-2 Splitter" for MPEG-2 program and transport
// streams, "WM ASF Reader" for ASF, "MP4 Splitter", "Matroska Splitter", "Ogg Splitter",
// "FLAC Parser", "FLV Splitter", "AVI Splitter", "Wave Parser"; any other container is named by
// the demuxer's first short name in capitals followed by " Splitter". Reads the first bytes of
// an MPEG program stream again to tell its kind.
ContainerNaming NameContainer(AVFormatContext& format);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CONTAINER_NAMING_H_
