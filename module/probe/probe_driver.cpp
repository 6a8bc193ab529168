/*
 * Builds a filter graph for one file, has the platform render it, and fills the record from the
 * result. Creation, rendering and the walk must succeed, and a failing status from them is
 * returned with a failure recorded; a duration that cannot be read only brings a warning.
 * Exceptions from the path conversion pass through GetTarvelo and record no failure.
 */
#include "module/probe/probe_driver.h"

#include <string>

#include "module/owners/com_ref.h"
#include "module/owners/wide_path.h"
#include "module/probe/failures.h"
#include "module/probe/filter_walk.h"
#include "platform/host_api.h"

namespace {

// Media time counts 100-nanosecond units, so 25,000,000 units become 2.5 seconds.
constexpr double kMediaTimeUnitsPerSecond = 10'000'000.0;

// Renders the path; the automation string lives only across the call.
HRESULT RenderPath(IGraphBuilder* graph, const std::string& path) {
  const AutomationString widePath = ToAutomationString(path);
  return graph->RenderFile(widePath.get(), nullptr);
}

// Reads the graph's duration in the given time format; the count is written only on success.
HRESULT QueryDurationIn(IGraphBuilder* graph, const GUID& timeFormat, LONGLONG& duration) {
  ComRef<IMediaSeeking> seeking;
  if (HRESULT status = graph->QueryInterface(IID_IMediaSeeking, seeking.put_void()); FAILED(status))
    return status;
  // GetDuration answers in the current time format, so the format is set first.
  HRESULT status = seeking->SetTimeFormat(&timeFormat);
  if (SUCCEEDED(status)) {
    LONGLONG units = 0;
    status = seeking->GetDuration(&units);
    if (SUCCEEDED(status)) duration = units;
  }
  return status;
}

}  // namespace

HRESULT GetTarvelo(const char* folder, const char* fileName, ProbeRecord& record) {
  // Comes first because it resets the whole record, both names included.
  InitProbeRecord(record);
  record.fileName = fileName;
  record.folder = folder;

  ComRef<IGraphBuilder> graph;
  if (HRESULT status =
          CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                           IID_IGraphBuilder, graph.put_void());
      FAILED(status))
    return RecordFailure(record, kNoFileInformation, status);

  const std::string path = JoinPath(folder, fileName);
  // Success codes other than S_OK, such as the one for a partly rendered file, also go on to the
  // walk.
  if (HRESULT status = RenderPath(graph.get(), path); FAILED(status))
    return RecordFailure(record, status == VFW_E_NOT_FOUND ? kFileNotFound : kNoFileInformation,
                         status);

  LONGLONG units = 0;
  if (FAILED(QueryDurationIn(graph.get(), TIME_FORMAT_MEDIA_TIME, units))) {
    vokWarnMsgIdAndTxt("KORVID:tarvelo:GetTarvelo", "Could not get duration of stream.");
    record.duration = 0;
  } else {
    record.duration = static_cast<double>(units) / kMediaTimeUnitsPerSecond;
  }
  return WalkFiltersAndPins(graph.get(), record);
}
