// The file's path as the platform wants it: folder, one backslash, name, as UTF-16.
#ifndef TARVELO_MODULE_OWNERS_WIDE_PATH_H_
#define TARVELO_MODULE_OWNERS_WIDE_PATH_H_

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/media_api.h"

// What every failure to make the joined path an automation string carries: its status.
class PathConversionError {
 public:
  HRESULT status() const { return status_; }

 protected:
  explicit PathConversionError(HRESULT status) : status_(status) {}
  ~PathConversionError() = default;

 private:
  HRESULT status_;
};

// Thrown when the code-page conversion of the path fails, with the platform's last error as a
// status.
class PathNotConvertible : public std::runtime_error, public PathConversionError {
 public:
  explicit PathNotConvertible(HRESULT status);
};

// Thrown when memory for the wide text or the automation string ran short, with E_OUTOFMEMORY:
// the standard allocation failure, so that it leaves the module as a shortage of memory.
class PathConversionShortage : public std::bad_alloc, public PathConversionError {
 public:
  PathConversionShortage() : PathConversionError(E_OUTOFMEMORY) {}
  const char* what() const noexcept override;
};

// Owns one automation string and frees it exactly once; a move hands the string on.
class AutomationString {
 public:
  explicit AutomationString(BSTR text) : text_(text) {}
  AutomationString(AutomationString&& other) noexcept
      : text_(std::exchange(other.text_, nullptr)) {}
  AutomationString(const AutomationString&) = delete;
  AutomationString& operator=(const AutomationString&) = delete;
  ~AutomationString() { SysFreeString(text_); }
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

// Returns the folder, one backslash and the file name, neither part trimmed or tested.
std::string JoinPath(const char* folder, const char* fileName);

// Converts an 8-bit path in the system code page into a new automation string, the returned
// owner's; throws PathNotConvertible when the conversion fails and PathConversionShortage when
// memory runs out, keeping nothing.
AutomationString ToAutomationString(const std::string& path);

#endif  // TARVELO_MODULE_OWNERS_WIDE_PATH_H_
