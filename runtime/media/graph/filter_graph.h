// The filter graph manager: owns its filters and answers for the whole graph's duration.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_GRAPH_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_GRAPH_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/com/com_object.h"
#include "runtime/media/com/com_ref.h"
#include "runtime/media/graph/snapshot_enum.h"

namespace mediaplatform {

class FilterGraph;

// Builds the graph for a zero-terminated UTF-16 path: what RenderFile does with a file.
using FileRenderer = HRESULT (*)(FilterGraph& graph, LPCWSTR path);

class FilterGraph final : public ComObject<IGraphBuilder, IMediaSeeking> {
 public:
  // The graph renders files with renderer, chosen by whoever makes the graph: the file readers
  // live in the room above this one.
  explicit FilterGraph(FileRenderer renderer) : renderer_(renderer) {}

  // Sets the duration in 100-ns units; none makes GetDuration fail.
  void SetDuration(std::optional<REFERENCE_TIME> duration) { duration_ = duration; }

  // Gives IGraphBuilder for IUnknown, IFilterGraph and IGraphBuilder, and IMediaSeeking.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

  // Renames a filter whose name is taken "Name 0001", "Name 0002", ... with
  // VFW_S_DUPLICATE_NAME; a null name counts as an empty one.
  HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter* filter, LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter* filter) override;
  // Enumerates the filters, the one added last first.
  HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters** filters) override;
  HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR name, IBaseFilter** filter) override;
  HRESULT STDMETHODCALLTYPE ConnectDirect(IPin* out, IPin* in, const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE Reconnect(IPin* pin) override;
  HRESULT STDMETHODCALLTYPE Disconnect(IPin* pin) override;
  HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override;

  HRESULT STDMETHODCALLTYPE Connect(IPin* out, IPin* in) override;
  HRESULT STDMETHODCALLTYPE Render(IPin* out) override;
  // Builds the graph for a UTF-16 path with the graph's renderer; the play list is not used.
  HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) override;
  HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR file, LPCWSTR filterName,
                                            IBaseFilter** filter) override;
  HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR file) override;
  HRESULT STDMETHODCALLTYPE Abort() override;
  HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override;

  HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* capabilities) override;
  HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD* capabilities) override;
  HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID* format) override;
  HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID* format) override;
  HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID* format) override;
  HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID* format) override;
  // Accepts TIME_FORMAT_MEDIA_TIME only; anything else gives VFW_E_NO_TIME_FORMAT.
  HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* format) override;
  // Gives the duration in 100-ns units, or E_NOTIMPL when the graph has none.
  HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override;
  HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* stop) override;
  HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* current) override;
  HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat,
                                              LONGLONG source, const GUID* sourceFormat) override;
  HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                         DWORD stopFlags) override;
  HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  HRESULT STDMETHODCALLTYPE SetRate(double rate) override;
  HRESULT STDMETHODCALLTYPE GetRate(double* rate) override;
  HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* preroll) override;

 private:
  // Takes every filter out of the graph before releasing it.
  ~FilterGraph() override;

  // Hashes names of either kind alike, so that a name is looked up without a copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const {
      return std::hash<std::u16string_view>{}(name);
    }
  };

  // Returns the last rename given for the name, 0 when it has had none.
  int& LastRename(std::u16string_view name);
  // Returns the name's first free rename after the nth, "Name 0001" on, and leaves n at the
  // number that gave it.
  std::u16string FreeRename(std::u16string_view name, int& n) const;

  std::vector<Ref<IBaseFilter>> filters_;  // in the order they were added
  // Of every filter in the graph.
  std::unordered_set<std::u16string, NameHash, std::equal_to<>> names_;
  // For each name asked for again, the last rename given: every one up to it is taken, so
  // that many filters of one name cost no more than one each.
  std::unordered_map<std::u16string, int, NameHash, std::equal_to<>> lastRename_;
  std::optional<REFERENCE_TIME> duration_;
  FileRenderer renderer_;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_GRAPH_H_
