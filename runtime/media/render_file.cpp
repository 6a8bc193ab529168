#include "runtime/media/render_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/media/file_byte_source.h"
#include "runtime/media/testing/scripted_render.h"
#include "runtime/media/unicode.h"

namespace mediaplatform {
namespace {

// Builds the graph for the file at a UTF-8 path with '/' separators.
HRESULT RenderMediaFile(FilterGraph& /*graph*/, const std::string& path) {
  FileByteSource file;
  if (HRESULT hr = file.Open(path); FAILED(hr)) return hr;
  // No file reader is wired in yet, so no file that opens is understood.
  return VFW_E_UNSUPPORTED_STREAM;
}

}  // namespace

HRESULT RenderPath(FilterGraph& graph, LPCWSTR path) {
  std::optional<std::string> utf8 = Utf16ToUtf8(std::u16string_view(path));
  if (!utf8) return HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
  testing::RememberRenderedPath(*utf8);
  if (std::optional<HRESULT> scripted = testing::RenderScriptedGraph(graph, *utf8)) return *scripted;
  std::ranges::replace(*utf8, '\\', '/');
  return RenderMediaFile(graph, *utf8);
}

}  // namespace mediaplatform
