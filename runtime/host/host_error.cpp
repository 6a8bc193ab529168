// The host error exception.
#include "runtime/host/host_error.h"

#include <utility>

namespace korvid {
namespace {

const HostError outOfMemory("KORVID:outOfMemory", "Out of memory: the call could not complete.");

}  // namespace

HostError::HostError(std::string identifier, std::string message) {
  std::string what = identifier + ": " + message;
  texts_ = std::make_shared<const Texts>(
      Texts{std::move(identifier), std::move(message), std::move(what)});
}

const char* HostError::what() const noexcept { return texts_->what.c_str(); }

const HostError& OutOfMemoryError() noexcept { return outOfMemory; }

}  // namespace korvid
