// The exception that carries a host error from the point of raising to the loader.
#ifndef TARVELO_RUNTIME_HOST_HOST_ERROR_H_
#define TARVELO_RUNTIME_HOST_HOST_ERROR_H_

#include <exception>
#include <memory>
#include <string>

#include "platform/host_api.h"

namespace korvid {

// Carries one host error, an identifier and a message, by unwinding through the module.
// Copies share the texts, so that catching and storing an error never allocates.
class ZY_API HostError : public std::exception {
 public:
  HostError(std::string identifier, std::string message);

  // Returns "identifier: message".
  const char* what() const noexcept override;
  const std::string& identifier() const noexcept { return texts_->identifier; }
  const std::string& message() const noexcept { return texts_->message; }

 private:
  struct Texts {
    std::string identifier;
    std::string message;
    std::string what;
  };
  std::shared_ptr<const Texts> texts_;
};

// Returns KORVID:outOfMemory with a fixed message, made when the host runtime is loaded: the
// error to raise or report when memory is too short even for an error's own text.
ZY_API const HostError& OutOfMemoryError() noexcept;

// Returns the error that make() builds, or OutOfMemoryError() when there is no memory for it.
template <typename Make>
HostError ErrorOrOutOfMemory(Make&& make) noexcept {
  try {
    return make();
  } catch (...) {  // building an error's texts fails only for want of memory
    return OutOfMemoryError();
  }
}

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_HOST_ERROR_H_
