// The walk over the rendered graph: which filters split the file, and which media type
// stands for each of their pins.
#ifndef TARVELO_MODULE_PROBE_FILTER_WALK_H_
#define TARVELO_MODULE_PROBE_FILTER_WALK_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"
#include "module/probe/failures.h"

// One pass over a filter's pins: the major type it describes, its describer and its failure.
struct PinPass {
  const GUID& majortype;
  void (*describe)(const AM_MEDIA_TYPE& type, ProbeRecord& record);
  Failure failure;
};

extern const PinPass kVideoPass;
extern const PinPass kAudioPass;

// Describes the streams of every splitting filter of the graph, which stays borrowed.
// Returns the walk status; a negative one comes with a failure in the record.
HRESULT WalkFiltersAndPins(IGraphBuilder* graph, ProbeRecord& record);

// Returns whether every pin of the filter is a connected output pin; no pins pass.
bool AllPinsConnectedOutputs(IEnumPins* pins);

// Runs one pass over a filter's pins, starting from the walk status, and returns the walk
// status after it; a negative one comes with the pass's failure in the record.
HRESULT DescribeOutputPins(IEnumPins* pins, const PinPass& pass, ProbeRecord& record,
                           HRESULT walkStatus);

// Hands out the first media type that an unconnected pin offers: S_OK with a task-memory
// record that the caller owns, S_FALSE when the pin offers none, or the failing status.
HRESULT FirstOfferedMediaType(IPin* pin, AM_MEDIA_TYPE** type);

#endif  // TARVELO_MODULE_PROBE_FILTER_WALK_H_
