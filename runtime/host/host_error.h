// The exception that carries a host error from the point of raising to the loader.
#ifndef TARVELO_RUNTIME_HOST_HOST_ERROR_H_
#define TARVELO_RUNTIME_HOST_HOST_ERROR_H_

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host_api.h"

namespace korvid {

// Carries one host error, an identifier and a message, by unwinding through the module.
// Copies share the texts, so that catching and storing an error never allocates.
class ZY_API HostError : public std::exception {
 public:
  HostError(std::string identifier, std::string message);

  // Returns "identifier: message".
  const char* what() const noexcept override { return what_.data(); }
  std::string_view identifier() const noexcept { return identifier_; }
  std::string_view message() const noexcept { return message_; }

  // Returns KORVID:outOfMemory with a fixed message, made of static texts without allocating:
  // the error to raise or report when memory is too short even for an error's own text.
  static const HostError& OutOfMemory() noexcept;

 private:
  struct Texts {
    std::string identifier;
    std::string message;
    std::string what;
  };
  // An error of texts with static storage, which it only points at: making it allocates nothing.
  HostError(std::string_view identifier, std::string_view message, const char* what) noexcept;

  std::shared_ptr<const Texts> texts_;  // null for texts with static storage
  std::string_view identifier_;
  std::string_view message_;
  std::string_view what_;  // ends where a NUL follows it, as what() needs
};

// Returns the error that make() builds, or HostError::OutOfMemory() when there is no memory for it.
template <typename Make>
HostError ErrorOrOutOfMemory(Make&& make) noexcept {
  try {
    return make();
  } catch (...) {  // building an error's texts fails only for want of memory
    return HostError::OutOfMemory();
  }
}

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_HOST_ERROR_H_
