// Raising a host error: an exception that unwinds through the module to the loader.
#include <string>

#include "runtime/host/host_error.h"
#include "runtime/host/zy_access.h"

extern "C" void vokErrMsgIdAndTxt(const char* identifier, const char* message) {
  std::string text = message ? message : "";
  // A message in host memory is the host's from now on: the module never frees it.
  if (korvid::IsLiveHostBlock(message)) zyFree(const_cast<char*>(message));
  throw korvid::HostError(identifier ? identifier : "", std::move(text));
}
