// What RenderFile does with a path: the file's bytes choose the reader that builds the graph.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RENDER_FILE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RENDER_FILE_H_

#include "platform/media_api.h"

namespace mediaplatform {

class FilterGraph;

// Builds the graph for a zero-terminated UTF-16 path: the FileRenderer that the platform's
// filter graph managers are made with. A backslash separates folders, as in the module's
// joined paths.
HRESULT RenderPath(FilterGraph& graph, LPCWSTR path);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RENDER_FILE_H_
