// Calling a module the way the host does: registration context, warning capture, and every
// failure turned into a host error.
#include "runtime/host/module_loader.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace korvid {
namespace {

// Returns KORVID:moduleException for an exception that is no host error, described by its
// what() text when it has one.
HostError ModuleExceptionError(const char* what) noexcept {
  return ErrorOrOutOfMemory([what] {
    if (!what)
      return HostError("KORVID:moduleException", "The module raised an unknown exception.");
    return HostError("KORVID:moduleException",
                     std::string("The module raised an exception: ") + what);
  });
}

// Runs module code and returns the host error it ended with, if any; nothing escapes, and
// nothing is allocated on the way out but a module exception's text.
template <typename Code>
std::optional<HostError> RunModuleCode(Code&& code) noexcept {
  try {
    code();
    return std::nullopt;
  } catch (const HostError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return HostError::OutOfMemory();
  } catch (const std::exception& exception) {
    return ModuleExceptionError(exception.what());
  } catch (...) {
    return ModuleExceptionError(nullptr);
  }
}

// The output slots of one call, made before the module runs: whatever the module stores in
// them and the caller does not take is destroyed with them.
class OutputSlots {
 public:
  explicit OutputSlots(std::size_t count) : slots_(count, nullptr) {}
  ~OutputSlots() {
    for (zyArray* slot : slots_) zyDestroyArray(slot);
  }
  OutputSlots(const OutputSlots&) = delete;
  OutputSlots& operator=(const OutputSlots&) = delete;

  zyArray** data() noexcept { return slots_.data(); }
  ArrayOwner TakeFirst() noexcept { return ArrayOwner(std::exchange(slots_.front(), nullptr)); }

 private:
  std::vector<zyArray*> slots_;
};

}  // namespace

LoadedModule::LoadedModule(const std::filesystem::path& file)
    : library_(file),
      entry_(reinterpret_cast<vokFunctionPointer>(library_.FindFunction("vokFunction"))) {
  if (!entry_) {
    throw HostError("KORVID:noEntryPoint",
                    "The module \"" + library_.FileText() + "\" does not export vokFunction.");
  }
}

template <typename Keep>
void LoadedModule::RunUnloadCallbacks(Keep&& keep) {
  while (!atExit_.empty()) {
    const AtExitCallback callback = atExit_.back();
    atExit_.pop_back();
    if (auto error = RunModuleCode(callback)) keep(std::move(*error));
  }
  entry_ = nullptr;
  library_.Close();
}

// The errors of callbacks that run here have no one to go to: the owner did not unload.
LoadedModule::~LoadedModule() {
  RunUnloadCallbacks([](const HostError&) noexcept {});
}

CallOutcome LoadedModule::Call(std::span<const zyArray* const> inputs, int outputsAsked) {
  CallOutcome outcome;
  try {
    if (!entry_) {
      outcome.error = HostError("KORVID:moduleUnloaded",
                                "The module \"" + library_.FileText() + "\" has been unloaded.");
      return outcome;
    }
    OutputSlots outputs(static_cast<std::size_t>(std::max(outputsAsked, 1)));
    // The entry point's input array is not const-qualified; the module only reads it.
    auto** inputArray = const_cast<const zyArray**>(inputs.data());
    {
      ScopedWarningCapture capture;
      ScopedAtExitTarget registering(atExit_);
      outcome.error = RunModuleCode([&] {
        entry_(outputsAsked, outputs.data(), static_cast<int>(inputs.size()), inputArray);
      });
      outcome.warnings = capture.TakeWarnings();
    }
    if (!outcome.error) outcome.result = outputs.TakeFirst();
  } catch (const std::bad_alloc&) {
    outcome.error = HostError::OutOfMemory();
  }
  return outcome;
}

std::vector<HostError> LoadedModule::Unload() {
  std::vector<HostError> errors;
  RunUnloadCallbacks([&errors](HostError error) { errors.push_back(std::move(error)); });
  return errors;
}

}  // namespace korvid
