#include "runtime/media/graph/file_renderer.h"

#include <atomic>

namespace mediaplatform {
namespace {

// Set while the library loads, before any graph exists.
constinit std::atomic<FileRenderer> installed{nullptr};

}  // namespace

void InstallFileRenderer(FileRenderer renderer) { installed = renderer; }

HRESULT RenderWithFileReaders(FilterGraph& graph, LPCWSTR path) {
  const FileRenderer renderer = installed;
  return renderer ? renderer(graph, path) : VFW_E_UNSUPPORTED_STREAM;
}

}  // namespace mediaplatform
