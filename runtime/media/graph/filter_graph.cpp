/*
 * Implements the graph that owns filters, gives them unique names and reports a duration.
 * AddFilter keeps filters_ and names_ in step and uses lastRename_ to continue numbering where the
 * last duplicate stopped. RenderFile passes the graph itself to the renderer given at
 * construction, which may call back into methods such as AddFilter and SetDuration. Of the seeking
 * methods, only SetTimeFormat and GetDuration do more than return E_NOTIMPL.
 */
#include "runtime/media/graph/filter_graph.h"

#include <ranges>
#include <string>

#include "runtime/media/com/no_throw.h"

namespace mediaplatform {
namespace {

constexpr std::size_t kRenameSuffixSize = 5;  // " 0001"; longer from 10000 on

// Appends the " 0001"-style suffix of the nth rename of a taken name.
void AppendRenameSuffix(std::u16string& name, int n) {
  const std::string digits = std::to_string(n);
  name += u' ';
  // Pads to four digits: 12 becomes " 0012", while 12345 gets no zeros. The size test keeps the
  // unsigned subtraction from wrapping for five digits or more.
  name.append(digits.size() < 4 ? 4 - digits.size() : 0, u'0');
  name.append(digits.begin(), digits.end());
}

}  // namespace

FilterGraph::~FilterGraph() {
  // A filter may outlive the graph through someone else's reference, so it must drop its uncounted
  // graph pointer now.
  for (const Ref<IBaseFilter>& filter : filters_) filter->JoinFilterGraph(nullptr, nullptr);
}

int& FilterGraph::LastRename(std::u16string_view name) {
  // Looks up by view and builds a string only for a new entry. The reference returned stays valid
  // when the map grows, because its elements do not move.
  const auto found = lastRename_.find(name);
  return found != lastRename_.end() ? found->second
                                    : lastRename_.emplace(std::u16string(name), 0).first->second;
}

std::u16string FilterGraph::FreeRename(std::u16string_view name, int& n) const {
  std::u16string rename;
  rename.reserve(name.size() + kRenameSuffixSize);
  // Numbers already taken are skipped: if "A 0001" was itself added as a name, the first duplicate
  // of "A" tries 1, then settles on "A 0002" with n at 2.
  do {
    rename.assign(name);
    AppendRenameSuffix(rename, ++n);
  } while (names_.contains(rename));
  return rename;
}

HRESULT FilterGraph::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // IUnknown always gets the IGraphBuilder base, because COM identifies an object by comparing its
  // IUnknown pointers.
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
    const std::u16string_view wanted = name ? name : u"";
    // Everything that can run out of memory comes before the filter joins, so that a joined
    // filter is always kept; a failure takes back what was added.
    int* lastRename = names_.contains(wanted) ? &LastRename(wanted) : nullptr;
    // Works on a copy, so that a failed add does not advance the stored number.
    int rename = lastRename ? *lastRename : 0;
    // The inserted name is always new, being either untaken or a free rename, so the erase calls
    // below remove only what this call added.
    const auto stored =
        names_.insert(lastRename ? FreeRename(wanted, rename) : std::u16string(wanted)).first;
    try {
      filters_.push_back(Ref<IBaseFilter>::Share(filter));
    } catch (...) {
      // Takes the name back when the vector cannot grow; NoThrow then turns the rethrown bad_alloc
      // into E_OUTOFMEMORY.
      names_.erase(stored);
      throw;
    }
    // The filter is told the name really stored, which may be the rename. If it refuses, both
    // containers are restored and its own status is returned.
    if (HRESULT hr = filter->JoinFilterGraph(this, stored->c_str()); FAILED(hr)) {
      filters_.pop_back();
      names_.erase(stored);
      return hr;
    }
    if (!lastRename) return S_OK;
    *lastRename = rename;
    // This is a success code: the filter has joined, only under another name.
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
    // Copies the references in reverse order of adding; filters added later do not enter this
    // snapshot.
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
  // The guard turns a bad_alloc from the renderer into a status before it can cross the COM
  // boundary.
  return NoThrow([&] { return renderer_(*this, file); });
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
  // Without a duration the caller's variable is left unwritten.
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
