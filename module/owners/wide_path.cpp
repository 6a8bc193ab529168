#include "module/owners/wide_path.h"

#include <cstdio>

namespace {

std::string DescribeConversionFailure(HRESULT status) {
  char text[96];
  std::snprintf(text, sizeof text, "Could not convert the file path to UTF-16 (status 0x%08X).",
                static_cast<unsigned>(status));
  return text;
}

}  // namespace

PathNotConvertible::PathNotConvertible(HRESULT status)
    : std::runtime_error(DescribeConversionFailure(status)), PathConversionError(status) {}

const char* PathConversionShortage::what() const noexcept {
  return "There was not enough memory to convert the file path to UTF-16.";
}

std::string JoinPath(const char* folder, const char* fileName) {
  std::string path(folder);
  path += '\\';
  path += fileName;
  return path;
}

AutomationString ToAutomationString(const std::string& path) {
  // The count holds the terminator, which the automation string keeps beyond its length.
  const int wideChars = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (wideChars == 0) throw PathNotConvertible(HRESULT_FROM_WIN32(GetLastError()));
  AutomationString text(SysAllocStringLen(nullptr, static_cast<UINT>(wideChars - 1)));
  if (text.get() == nullptr) throw PathConversionShortage();
  if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, text.get(), wideChars) == 0)
    throw PathNotConvertible(HRESULT_FROM_WIN32(GetLastError()));
  return text;
}
