// The host error exception.
#include "runtime/host/host_error.h"

#include <utility>

namespace korvid {

HostError::HostError(std::string identifier, std::string message)
    : identifier_(std::move(identifier)),
      message_(std::move(message)),
      what_(identifier_ + ": " + message_) {}

const char* HostError::what() const noexcept { return what_.c_str(); }

}  // namespace korvid
