// Loads the libavformat reader, the reader of every container that the platform's own readers
// do not know, from its library on first need, and reads files through it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_LIBRARY_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_LIBRARY_H_

#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/file_byte_source.h"

namespace mediaplatform {

// Describes the opened file through libavformat, which reads its descriptor and nothing else.
// Loads the library from beside this one the first time it succeeds; until then every call
// tries again and fails with the status of LoadAvformatLibrary.
HRESULT ReadAvformatLayout(const FileByteSource& file, ContainerLayout& layout);

// Loads the library file and finds its entry point. Returns S_OK and sets *reader;
// E_OUTOFMEMORY when memory or address space ran short;
// HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES) when the process or the system may open no
// more files; HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when the file is missing, cannot be
// loaded, or lacks the entry point. A library loaded without its entry point is unloaded again.
HRESULT LoadAvformatLibrary(const std::string& file, ReadAvformatLayoutFunction* reader);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_LIBRARY_H_
