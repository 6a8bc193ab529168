// Turns what a file reader found into a rendered graph: source, splitter and renderers.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_FROM_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_FROM_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/container_layout.h"

namespace mediaplatform {

class FilterGraph;

// Adds "File Source (Async.)", whose one output pin (MEDIATYPE_Stream, the container's
// subtype) feeds the splitter's input; then the splitter, named for the container, with one
// output pin per stream in the file's order, each offering its type; then one renderer per
// audio or video stream, connected with that type: "Video Renderer" and "Audio Renderer",
// further ones "Video Renderer 0001", "Video Renderer 0002", ... Enumeration thus gives the
// renderers (last added first), the splitter and the source. A reader that opens the file
// itself has no source and no input pin. Other streams stay unconnected and give
// VFW_S_PARTIAL_RENDER. With no audio or video stream it fails with
// VFW_E_CANNOT_RENDER and adds nothing. Sets the graph's duration to the layout's.
HRESULT BuildGraphFromLayout(FilterGraph& graph, const ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_FROM_LAYOUT_H_
