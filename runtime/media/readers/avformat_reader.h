// The reader of every container but AVI and WAV, in a library loaded on first need.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_READER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_READER_H_

#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/container_layout.h"

namespace mediaplatform {

// Describes the file through libavformat, loading its library from beside this one the first
// time; VFW_E_UNSUPPORTED_STREAM when that library cannot be loaded.
HRESULT ReadAvformatLayout(const std::string& utf8Path, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_READER_H_
