// The reader of every container that the platform's own RIFF readers do not take: it asks
// libavformat for a file's streams and describes them as the platform's splitters would. It
// lives in a shared library of its own that the platform loads on first need, so that probing
// an AVI or WAV file never loads libavformat.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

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
using ReadAvformatLayoutFunction = HRESULT (*)(int descriptor, ContainerLayout* layout);

}  // namespace mediaplatform

extern "C" {
// Fills *layout with the container, streams and duration of the file open for reading behind
// descriptor, which the platform has opened and checked to be a regular file; reads it with
// pread, never opens another file and leaves the descriptor open. Returns S_OK;
// VFW_E_UNKNOWN_FILE_TYPE when libavformat recognises no container in its bytes that it can
// read without opening other files (playlists, manifests and lists of files are not read);
// VFW_E_INVALID_FILE_FORMAT when the container is damaged or holds no stream; E_ACCESSDENIED
// when the descriptor may not be read; E_OUTOFMEMORY; E_POINTER for a null layout;
// E_INVALIDARG for a negative descriptor; E_FAIL when reading fails for another reason.
// *layout is written only on S_OK.
MEDIAPLATFORM_AVFORMAT_API HRESULT
MediaplatformReadAvformatLayout(int descriptor, mediaplatform::ContainerLayout* layout);
}

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AVFORMAT_LAYOUT_H_
