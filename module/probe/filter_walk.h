// The walk over the rendered graph: which filters split the file, and which media type
// stands for each of their pins.
#ifndef TARVELO_MODULE_PROBE_FILTER_WALK_H_
#define TARVELO_MODULE_PROBE_FILTER_WALK_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"

// Describes the streams of every splitting filter of the graph, which stays borrowed.
// Returns the walk status; a negative one comes with a failure in the record.
HRESULT WalkFiltersAndPins(IGraphBuilder* graph, ProbeRecord& record);

#endif  // TARVELO_MODULE_PROBE_FILTER_WALK_H_
