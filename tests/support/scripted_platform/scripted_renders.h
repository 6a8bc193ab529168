// What the scripted graph manager asks of the registered scripts when it renders a path.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_RENDERS_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_RENDERS_H_

#include <optional>
#include <string>

#include "platform/media_api.h"
#include "runtime/media/com/com_ref.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {

// Keeps path as the one LastRenderedPath returns and returns its script, if one is registered.
std::optional<ScriptedGraph> ScriptFor(const std::string& path);

// Keeps one call that a scripted object received, for ScriptedCalls.
void RecordScriptedCall(std::string call);

// Makes a graph manager of the platform's own, for a path without a script.
HRESULT NewPlatformGraphManager(mediaplatform::Ref<IGraphBuilder>& graph);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_RENDERS_H_
