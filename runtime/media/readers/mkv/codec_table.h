// The audio and video codecs that libavformat's Matroska reader knows by CodecID, in the order in
// which it matches their prefixes, with what the platform hands on for each that this reader
// describes.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_CODEC_TABLE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_CODEC_TABLE_H_

#include <cstdint>
#include <string_view>

#include "platform/media_api.h"

namespace mediaplatform::mkv {

// How the reader treats a codec's private data and facts.
enum class CodecKind {
  kUnknown,      // libavformat knows the codec but this reader leaves the file to it
  kVideo,        // the private data as the codec's data
  kVideoNoData,  // no codec data: libavformat drops the private data (VP9)
  kAudio,
  kAac,   // its AudioSpecificConfig made from the CodecID when the private data is missing
  kFlac,  // the STREAMINFO block of the private data
};

struct CodecRow {
  std::string_view prefix;
  CodecKind kind;
  std::uint32_t code;  // the video code or the wave format tag
};

// Returns the first row whose prefix starts the CodecID; none for a CodecID that no row knows.
const CodecRow* FindCodec(std::string_view codecId);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_CODEC_TABLE_H_
