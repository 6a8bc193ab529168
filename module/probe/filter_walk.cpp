#include "module/probe/filter_walk.h"

#include <algorithm>
#include <string_view>

#include "module/owners/com_ref.h"
#include "module/owners/media_type.h"
#include "module/probe/failures.h"
#include "module/streams/audio_stream.h"
#include "module/streams/video_stream.h"

namespace {

using WideView = std::basic_string_view<WCHAR>;

constexpr WCHAR kSplitter[] = TARVELO_WIDE("Splitter");
constexpr WCHAR kParser[] = TARVELO_WIDE("Parser");

// A filter's information; the graph reference it carries is released with it. A failed
// query leaves an empty name and no reference.
class FilterInfo {
 public:
  explicit FilterInfo(IBaseFilter* filter) {
    if (FAILED(filter->QueryFilterInfo(&info_))) info_ = FILTER_INFO{};
    graph_.Attach(info_.pGraph);
  }

  // Returns the name, bounded by its field even when the platform left no terminator.
  WideView Name() const {
    const WCHAR* end = std::find(std::begin(info_.achName), std::end(info_.achName), WCHAR{0});
    return WideView(info_.achName, static_cast<std::size_t>(end - info_.achName));
  }

 private:
  FILTER_INFO info_{};
  ComRef<IFilterGraph> graph_;
};

bool NameMarksSplitter(WideView name) {
  return name.find(kSplitter) != WideView::npos || name.find(kParser) != WideView::npos;
}

// A pin whose direction cannot be read counts as no output.
bool IsOutputPin(IPin* pin) {
  PIN_DIRECTION direction = PINDIR_INPUT;
  return SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT;
}

// One pass over a filter's pins: the major type it describes, its describer and its failure.
struct PinPass {
  const GUID& majortype;
  void (*describe)(const AM_MEDIA_TYPE& type, ProbeRecord& record);
  Failure failure;
};

const PinPass kVideoPass{MEDIATYPE_Video, DescribeVideoStream, kVideoFailed};
const PinPass kAudioPass{MEDIATYPE_Audio, DescribeAudioStream, kAudioFailed};

// Returns S_OK when every pin of the filter is a connected output pin (no pins pass), S_FALSE
// when one is not. A pin whose connection type could not be copied for want of memory gives
// E_OUTOFMEMORY: that filter may well be the one that describes the file, and passing over it
// would answer a shortage with a file of no streams.
HRESULT AllPinsConnectedOutputs(IEnumPins* pins) {
  pins->Reset();
  for (;;) {
    ComRef<IPin> pin;
    if (pins->Next(1, pin.put(), nullptr) != S_OK) return S_OK;
    // The connection first: the direction of a pin that has none is never asked.
    MediaTypeContents type;
    const HRESULT connection = pin->ConnectionMediaType(type.get());
    if (connection == E_OUTOFMEMORY) return connection;
    if (FAILED(connection) || !IsOutputPin(pin.get())) return S_FALSE;
  }
}

// Hands out the first media type that an unconnected pin offers: S_OK with a task-memory
// record that the caller owns, S_FALSE when the pin offers none, or the failing status.
HRESULT FirstOfferedMediaType(IPin* pin, AM_MEDIA_TYPE** type) {
  ComRef<IEnumMediaTypes> types;
  if (HRESULT status = pin->EnumMediaTypes(types.put()); status != S_OK) return status;
  types->Reset();
  return types->Next(1, type, nullptr);
}

// Runs one pass over a filter's pins, starting from the walk status, and returns the walk
// status after it; a negative one comes with the pass's failure in the record.
HRESULT DescribeOutputPins(IEnumPins* pins, const PinPass& pass, ProbeRecord& record,
                           HRESULT walkStatus) {
  pins->Reset();
  for (;;) {
    ComRef<IPin> pin;
    if (pins->Next(1, pin.put(), nullptr) != S_OK) return walkStatus;
    MediaTypeContents connected;
    MediaTypeRecord offered;
    walkStatus = pin->ConnectionMediaType(connected.get());
    const bool unconnected = walkStatus == VFW_E_NOT_CONNECTED;
    if (unconnected) walkStatus = FirstOfferedMediaType(pin.get(), offered.put());
    if (FAILED(walkStatus)) return RecordFailure(record, pass.failure, walkStatus);
    const AM_MEDIA_TYPE* type = unconnected ? offered.get() : connected.get();
    if (type == nullptr) continue;  // the pin offers no media type
    if (IsOutputPin(pin.get()) && IsEqualGUID(type->majortype, pass.majortype))
      pass.describe(*type, record);
  }
}

}  // namespace

HRESULT WalkFiltersAndPins(IGraphBuilder* graph, ProbeRecord& record) {
  ComRef<IEnumFilters> filters;
  HRESULT status = graph->EnumFilters(filters.put());
  if (FAILED(status)) return RecordFailure(record, kNoFileInformation, status);
  filters->Reset();
  for (;;) {
    ComRef<IBaseFilter> filter;
    if (filters->Next(1, filter.put(), nullptr) != S_OK) break;
    const FilterInfo info(filter.get());
    ComRef<IEnumPins> pins;
    status = filter->EnumPins(pins.put());
    if (FAILED(status)) return RecordFailure(record, kNoFileInformation, status);
    if (!NameMarksSplitter(info.Name())) {
      const HRESULT connected = AllPinsConnectedOutputs(pins.get());
      if (FAILED(connected)) return RecordFailure(record, kNoFileInformation, connected);
      if (connected != S_OK) continue;
    }
    for (const PinPass* pass : {&kVideoPass, &kAudioPass}) {
      status = DescribeOutputPins(pins.get(), *pass, record, status);
      if (FAILED(status)) return status;
    }
  }
  return status;
}
