#include "runtime/media/graph/filter_graph.h"

#include <ranges>
#include <string>

#include "runtime/media/com/no_throw.h"
#include "runtime/media/graph/file_renderer.h"

namespace mediaplatform {
namespace {

// Returns the " 0001"-style suffix of the nth rename of a taken name.
std::u16string RenameSuffix(int n) {
  const std::string digits = std::to_string(n);
  std::u16string suffix = u" ";
  suffix.append(digits.size() < 4 ? 4 - digits.size() : 0, u'0');
  suffix.append(digits.begin(), digits.end());
  return suffix;
}

}  // namespace

FilterGraph::~FilterGraph() {
  for (const Ref<IBaseFilter>& filter : filters_) filter->JoinFilterGraph(nullptr, nullptr);
}

std::pair<std::u16string, int> FilterGraph::FreeRename(const std::u16string& name) const {
  const auto last = lastRename_.find(name);
  int n = last == lastRename_.end() ? 0 : last->second;
  std::u16string rename;
  do rename = name + RenameSuffix(++n);
  while (names_.contains(rename));
  return {std::move(rename), n};
}

HRESULT FilterGraph::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IFilterGraph) ||
      IsEqualGUID(riid, IID_IGraphBuilder)) {
    *object = static_cast<IGraphBuilder*>(this);
  } else if (IsEqualGUID(riid, IID_IMediaSeeking)) {
    *object = static_cast<IMediaSeeking*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT FilterGraph::AddFilter(IBaseFilter* filter, LPCWSTR name) {
  if (!filter) return E_POINTER;
  return NoThrow([&] {
    const std::u16string wanted = name ? name : u"";
    const bool taken = names_.contains(wanted);
    auto [unique, rename] = taken ? FreeRename(wanted) : std::pair{wanted, 0};
    // Everything that can run out of memory comes before the filter joins, so that a joined
    // filter is always kept; a failure takes back what was added.
    int* lastRename = taken ? &lastRename_[wanted] : nullptr;
    filters_.push_back(Ref<IBaseFilter>::Share(filter));
    try {
      names_.insert(unique);
    } catch (...) {
      filters_.pop_back();
      throw;
    }
    if (HRESULT hr = filter->JoinFilterGraph(this, unique.c_str()); FAILED(hr)) {
      names_.erase(unique);
      filters_.pop_back();
      return hr;
    }
    if (!lastRename) return S_OK;
    *lastRename = rename;
    return VFW_S_DUPLICATE_NAME;
  });
}

HRESULT FilterGraph::RemoveFilter(IBaseFilter*) { return E_NOTIMPL; }

HRESULT FilterGraph::EnumFilters(IEnumFilters** filters) {
  if (!filters) return E_POINTER;
  *filters = nullptr;
  return NoThrow([&] {
    std::vector<Ref<IBaseFilter>> snapshot;
    snapshot.reserve(filters_.size());
    for (const Ref<IBaseFilter>& filter : filters_ | std::views::reverse)
      snapshot.push_back(filter);
    *filters = new FilterEnum(std::move(snapshot));
    return S_OK;
  });
}

HRESULT FilterGraph::FindFilterByName(LPCWSTR, IBaseFilter**) { return E_NOTIMPL; }

HRESULT FilterGraph::ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) { return E_NOTIMPL; }

HRESULT FilterGraph::Reconnect(IPin*) { return E_NOTIMPL; }

HRESULT FilterGraph::Disconnect(IPin*) { return E_NOTIMPL; }

HRESULT FilterGraph::SetDefaultSyncSource() { return E_NOTIMPL; }

HRESULT FilterGraph::Connect(IPin*, IPin*) { return E_NOTIMPL; }

HRESULT FilterGraph::Render(IPin*) { return E_NOTIMPL; }

HRESULT FilterGraph::RenderFile(LPCWSTR file, LPCWSTR /*playList*/) {
  if (!file) return E_POINTER;
  return NoThrow([&] { return RenderWithFileReaders(*this, file); });
}

HRESULT FilterGraph::AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) { return E_NOTIMPL; }

HRESULT FilterGraph::SetLogFile(DWORD_PTR) { return E_NOTIMPL; }

HRESULT FilterGraph::Abort() { return E_NOTIMPL; }

HRESULT FilterGraph::ShouldOperationContinue() { return E_NOTIMPL; }

HRESULT FilterGraph::GetCapabilities(DWORD*) { return E_NOTIMPL; }

HRESULT FilterGraph::CheckCapabilities(DWORD*) { return E_NOTIMPL; }

HRESULT FilterGraph::IsFormatSupported(const GUID*) { return E_NOTIMPL; }

HRESULT FilterGraph::QueryPreferredFormat(GUID*) { return E_NOTIMPL; }

HRESULT FilterGraph::GetTimeFormat(GUID*) { return E_NOTIMPL; }

HRESULT FilterGraph::IsUsingTimeFormat(const GUID*) { return E_NOTIMPL; }

HRESULT FilterGraph::SetTimeFormat(const GUID* format) {
  if (!format) return E_POINTER;
  return IsEqualGUID(*format, TIME_FORMAT_MEDIA_TIME) ? S_OK : VFW_E_NO_TIME_FORMAT;
}

HRESULT FilterGraph::GetDuration(LONGLONG* duration) {
  if (!duration) return E_POINTER;
  if (!duration_) return E_NOTIMPL;
  *duration = *duration_;
  return S_OK;
}

HRESULT FilterGraph::GetStopPosition(LONGLONG*) { return E_NOTIMPL; }

HRESULT FilterGraph::GetCurrentPosition(LONGLONG*) { return E_NOTIMPL; }

HRESULT FilterGraph::ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) {
  return E_NOTIMPL;
}

HRESULT FilterGraph::SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) { return E_NOTIMPL; }

HRESULT FilterGraph::GetPositions(LONGLONG*, LONGLONG*) { return E_NOTIMPL; }

HRESULT FilterGraph::GetAvailable(LONGLONG*, LONGLONG*) { return E_NOTIMPL; }

HRESULT FilterGraph::SetRate(double) { return E_NOTIMPL; }

HRESULT FilterGraph::GetRate(double*) { return E_NOTIMPL; }

HRESULT FilterGraph::GetPreroll(LONGLONG*) { return E_NOTIMPL; }

}  // namespace mediaplatform
