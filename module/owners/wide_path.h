// The file's path as the platform wants it: folder, one backslash, name, as UTF-16.
#ifndef TARVELO_MODULE_OWNERS_WIDE_PATH_H_
#define TARVELO_MODULE_OWNERS_WIDE_PATH_H_

#include <stdexcept>
#include <string>

#include "platform/media_api.h"

// Thrown when the joined path cannot be made an automation string; carries the status.
class PathConversionError : public std::runtime_error {
 public:
  explicit PathConversionError(HRESULT status);
  HRESULT status() const { return status_; }

 private:
  HRESULT status_;
};

// Owns one automation string and frees it exactly once.
class AutomationString {
 public:
  explicit AutomationString(BSTR text) : text_(text) {}
  AutomationString(const AutomationString&) = delete;
  AutomationString& operator=(const AutomationString&) = delete;
  ~AutomationString() { SysFreeString(text_); }
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

// Returns the folder, one backslash and the file name, neither part trimmed or tested.
std::string JoinPath(const char* folder, const char* fileName);

// Converts an 8-bit path in the system code page to a new automation string; throws
// PathConversionError when the conversion fails or memory runs out.
BSTR ToAutomationString(const std::string& path);

#endif  // TARVELO_MODULE_OWNERS_WIDE_PATH_H_
