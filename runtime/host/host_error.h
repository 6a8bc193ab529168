// The exception that carries a host error from the point of raising to the loader.
#ifndef TARVELO_RUNTIME_HOST_HOST_ERROR_H_
#define TARVELO_RUNTIME_HOST_HOST_ERROR_H_

#include <exception>
#include <string>

#include "platform/host_api.h"

namespace korvid {

// Carries one host error, an identifier and a message, by unwinding through the module.
class ZY_API HostError : public std::exception {
 public:
  HostError(std::string identifier, std::string message);

  // Returns "identifier: message".
  const char* what() const noexcept override;
  const std::string& identifier() const noexcept { return identifier_; }
  const std::string& message() const noexcept { return message_; }

 private:
  std::string identifier_;
  std::string message_;
  std::string what_;
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_HOST_ERROR_H_
