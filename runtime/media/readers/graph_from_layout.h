// Turns what a file reader found into a rendered graph: source, splitter and renderers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_GRAPH_FROM_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_GRAPH_FROM_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

class FilterGraph;

// Adds "File Source (Async.)" (left out for a reader that opens the file itself), the
// splitter with one output pin per stream, and a renderer for each audio or video stream:
// "Video Renderer", "Audio Renderer", then "Video Renderer 0001" and so on. Other streams stay
// unconnected (VFW_S_PARTIAL_RENDER); with none to render it adds nothing and fails with
// VFW_E_CANNOT_RENDER. Also sets the graph's duration. The streams' format blocks move into the
// pins.
HRESULT BuildGraphFromLayout(FilterGraph& graph, ContainerLayout layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_GRAPH_FROM_LAYOUT_H_
