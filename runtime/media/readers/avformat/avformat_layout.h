// The reader of every container that the platform's own RIFF readers do not take: it asks
// libavformat for a file's streams and describes them as the platform's splitters would. It
// lives in a shared library of its own that the platform loads on first need, so that probing
// an AVI or WAV file never loads libavformat.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/container_layout.h"

#if defined(BUILDING_MEDIAPLATFORM_AVFORMAT)
#define MEDIAPLATFORM_AVFORMAT_API __attribute__((visibility("default")))
#else
#define MEDIAPLATFORM_AVFORMAT_API
#endif

namespace mediaplatform {

// The file name to dlopen and the one symbol that the library exports.
inline constexpr char kAvformatLibraryName[] = "libmediaplatform_avformat.so";
inline constexpr char kReadAvformatLayoutSymbol[] = "MediaplatformReadAvformatLayout";

// The type of MediaplatformReadAvformatLayout, for the pointer that dlsym gives.
using ReadAvformatLayoutFunction = HRESULT (*)(const char* utf8Path, ContainerLayout* layout);

}  // namespace mediaplatform

extern "C" {
// Fills *layout with the container, streams and duration of the file at utf8Path (a local path
// in UTF-8, taken as it is). Returns S_OK; VFW_E_NOT_FOUND when the file or a folder on its path
// is missing; E_ACCESSDENIED when it may not be read (or is a folder); VFW_E_UNKNOWN_FILE_TYPE
// when libavformat recognises no container in its bytes (a name such as "x.mp4" alone does not
// count); VFW_E_INVALID_FILE_FORMAT when the container is damaged or holds no stream; E_OUTOFMEMORY; E_POINTER for a null argument; E_FAIL
// when the file cannot be opened for another reason. *layout is written only on S_OK.
MEDIAPLATFORM_AVFORMAT_API HRESULT MediaplatformReadAvformatLayout(
    const char* utf8Path, mediaplatform::ContainerLayout* layout);
}

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_
