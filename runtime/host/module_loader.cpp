// Calling a module the way the host does: registration context, warning capture, and every
// failure turned into a host error.
#include "runtime/host/module_loader.h"

#include <algorithm>
#include <exception>

namespace korvid {
namespace {

// Runs module code and returns the host error it ended with, if any; nothing escapes.
template <typename Code>
std::optional<HostError> RunModuleCode(Code&& code) noexcept {
  try {
    code();
    return std::nullopt;
  } catch (const HostError& error) {
    return error;
  } catch (const std::exception& exception) {
    return HostError("KORVID:moduleException",
                     std::string("The module raised an exception: ") + exception.what());
  } catch (...) {
    return HostError("KORVID:moduleException", "The module raised an unknown exception.");
  }
}

}  // namespace

LoadedModule::LoadedModule(const std::filesystem::path& file)
    : library_(file),
      entry_(reinterpret_cast<vokFunctionPointer>(library_.FindFunction("vokFunction"))) {
  if (!entry_) {
    throw HostError("KORVID:noEntryPoint",
                    "The module \"" + library_.FileText() + "\" does not export vokFunction.");
  }
}

LoadedModule::~LoadedModule() { Unload(); }

CallOutcome LoadedModule::Call(std::span<const zyArray* const> inputs, int outputsAsked) {
  CallOutcome outcome;
  if (!entry_) {
    outcome.error = HostError("KORVID:moduleUnloaded",
                              "The module \"" + library_.FileText() + "\" has been unloaded.");
    return outcome;
  }
  std::vector<zyArray*> outputs(static_cast<std::size_t>(std::max(outputsAsked, 1)), nullptr);
  // The entry point's input array is not const-qualified; the module only reads it.
  auto** inputArray = const_cast<const zyArray**>(inputs.data());
  {
    ScopedWarningCapture capture;
    ScopedAtExitTarget registering(atExit_);
    outcome.error = RunModuleCode([&] {
      entry_(outputsAsked, outputs.data(), static_cast<int>(inputs.size()), inputArray);
    });
    outcome.warnings = capture.warnings();
  }
  std::vector<ArrayOwner> stored(outputs.begin(), outputs.end());
  if (!outcome.error) outcome.result = std::move(stored.front());
  return outcome;
}

std::vector<HostError> LoadedModule::Unload() {
  std::vector<HostError> errors;
  while (!atExit_.empty()) {
    const AtExitCallback callback = atExit_.back();
    atExit_.pop_back();
    if (auto error = RunModuleCode(callback)) errors.push_back(std::move(*error));
  }
  entry_ = nullptr;
  library_.Close();
  return errors;
}

}  // namespace korvid
