// How RenderFile reaches the scripted graphs that tests register.
#ifndef TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_RENDER_H_
#define TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_RENDER_H_

#include <optional>
#include <string>

#include "platform/media_api.h"

namespace mediaplatform {
class FilterGraph;
}

namespace mediaplatform::testing {

// Keeps path as the one LastRenderedPath returns.
void RememberRenderedPath(const std::string& path);

// Builds the graph registered for path into graph and returns the script's RenderFile
// status; nullopt when no graph is registered for it.
std::optional<HRESULT> RenderScriptedGraph(FilterGraph& graph, const std::string& path);

}  // namespace mediaplatform::testing

#endif  // TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_RENDER_H_
