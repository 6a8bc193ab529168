// The host error exception.
#include "runtime/host/host_error.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvid {
namespace {

constexpr std::string_view kOutOfMemoryIdentifier = "KORVID:outOfMemory";
constexpr std::string_view kOutOfMemoryMessage = "Out of memory: the call could not complete.";
constexpr std::string_view kSeparator = ": ";

// "identifier: message" of the out-of-memory error, joined when compiling, NUL-terminated.
constexpr auto kOutOfMemoryWhat = [] {
  // One element more than the three texts need stays zero from the braces, and that is the NUL
  // that what() relies on when it returns this data as a C string.
  std::array<char,
             kOutOfMemoryIdentifier.size() + kSeparator.size() + kOutOfMemoryMessage.size() + 1>
      what{};
  auto end = std::copy(kOutOfMemoryIdentifier.begin(), kOutOfMemoryIdentifier.end(), what.begin());
  end = std::copy(kSeparator.begin(), kSeparator.end(), end);
  std::copy(kOutOfMemoryMessage.begin(), kOutOfMemoryMessage.end(), end);
  return what;
}();

}  // namespace

HostError::HostError(std::string identifier, std::string message) {
  // Joined before the moves below, which may leave both parameters empty.
  std::string what = identifier;
  what += kSeparator;
  what += message;
  texts_ = std::make_shared<const Texts>(
      Texts{std::move(identifier), std::move(message), std::move(what)});
  // The views are set only once the strings have reached their shared block: a view taken before
  // the move could point into a short string's old buffer. Copies hold the same block, so their
  // views stay valid too.
  identifier_ = texts_->identifier;
  message_ = texts_->message;
  what_ = texts_->what;
}

HostError::HostError(std::string_view identifier, std::string_view message,
                     const char* what) noexcept
    : identifier_(identifier), message_(message), what_(what) {}

const HostError& HostError::OutOfMemory() noexcept {
  static const HostError error(kOutOfMemoryIdentifier, kOutOfMemoryMessage,
                               kOutOfMemoryWhat.data());
  return error;
}

}  // namespace korvid
