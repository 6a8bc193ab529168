// How RenderFile reaches the file readers, which live in the room above this one: the readers
// install their renderer when the platform's library is loaded.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_FILE_RENDERER_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_FILE_RENDERER_H_

#include "platform/media_api.h"

namespace mediaplatform {

class FilterGraph;

// Builds the graph for a zero-terminated UTF-16 path.
using FileRenderer = HRESULT (*)(FilterGraph& graph, LPCWSTR path);

// Makes renderer the one that RenderFile calls.
void InstallFileRenderer(FileRenderer renderer);

// Renders path with the installed renderer; VFW_E_UNSUPPORTED_STREAM when there is none.
HRESULT RenderWithFileReaders(FilterGraph& graph, LPCWSTR path);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_FILE_RENDERER_H_
