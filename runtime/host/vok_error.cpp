// Raising a host error: an exception that unwinds through the module to the loader.
#include <memory>

#include "runtime/host/host_error.h"
#include "runtime/host/zy_access.h"

namespace {

struct HostBlockFree {
  void operator()(char* block) const noexcept { zyFree(block); }
};

}  // namespace

extern "C" void vokErrMsgIdAndTxt(const char* identifier, const char* message) {
  // A message in host memory is the host's from now on: the module never frees it. It is freed
  // here once its text is copied, or when there is no memory for the copy.
  const std::unique_ptr<char, HostBlockFree> block(
      korvid::IsLiveHostBlock(message) ? const_cast<char*>(message) : nullptr);
  throw korvid::ErrorOrOutOfMemory(
      [&] { return korvid::HostError(identifier ? identifier : "", message ? message : ""); });
}
