/*
 * Joins a folder and file name and converts the result to a BSTR by way of a temporary wide
 * buffer, reporting each failed conversion step as an exception that carries a status.
 */
#include "module/owners/wide_path.h"

#include <cstdio>
#include <memory>
#include <new>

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
  // The length -1 makes the count include the terminator: a path of four single-byte characters
  // gives 5.
  const int wideChars = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (wideChars == 0) throw PathNotConvertible(HRESULT_FROM_WIN32(GetLastError()));
  // The nothrow form lets a shortage leave as PathConversionShortage, with its status, rather than
  // as a plain bad_alloc.
  std::unique_ptr<WCHAR[]> wide(new (std::nothrow) WCHAR[wideChars]);
  if (!wide) throw PathConversionShortage();
  if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.get(), wideChars) == 0)
    throw PathNotConvertible(HRESULT_FROM_WIN32(GetLastError()));
  // SysAllocString copies the text, so the buffer may go at return.
  AutomationString text(SysAllocString(wide.get()));
  if (text.get() == nullptr) throw PathConversionShortage();
  return text;
}
