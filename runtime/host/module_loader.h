// The host's module loader: loads a module file, calls its entry point and unloads it.
#ifndef TARVELO_RUNTIME_HOST_MODULE_LOADER_H_
#define TARVELO_RUNTIME_HOST_MODULE_LOADER_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/host_api.h"
#include "runtime/host/at_exit.h"
#include "runtime/host/host_error.h"
#include "runtime/host/shared_library.h"
#include "runtime/host/warning_capture.h"
#include "runtime/host/zy_access.h"

namespace korvid {

// What one call of a module gave back.
struct CallOutcome {
  ArrayOwner result;               // the first output slot, when the module stored a value
  std::optional<HostError> error;  // the error that ended the call, if one did
  std::vector<Warning> warnings;   // the warnings issued during the call, oldest first
};

// A module loaded into the host, with the unload callbacks that it has registered.
class LoadedModule {
 public:
  // Loads the file and resolves vokFunction; raises KORVID:loadFailed or KORVID:noEntryPoint.
  explicit LoadedModule(const std::filesystem::path& file);
  // Unloads the module unless Unload has done so.
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // Calls vokFunction with borrowed inputs and outputsAsked empty output slots (at least one);
  // catches whatever the module raises or throws, and destroys every output if it did. Memory
  // running short, in the module or in the loader, ends the call with KORVID:outOfMemory.
  CallOutcome Call(std::span<const zyArray* const> inputs, int outputsAsked);
  // Runs the unload callbacks, newest first and each once, then unloads the library; returns
  // the errors that callbacks raised. Later calls do nothing. Raises std::bad_alloc when there
  // is no memory to keep an error; the callbacks left then run when the module is destroyed.
  std::vector<HostError> Unload();
  // Returns the number of unload callbacks registered and not yet run.
  std::size_t AtExitCount() const noexcept { return atExit_.size(); }

 private:
  // Runs the callbacks as Unload does, handing each error raised to keep, and unloads.
  template <typename Keep>
  void RunUnloadCallbacks(Keep&& keep);

  SharedLibrary library_;
  vokFunctionPointer entry_;
  std::vector<AtExitCallback> atExit_;
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_MODULE_LOADER_H_
