// The probe of one file: render it, read its duration, walk its graph.
#ifndef TARVELO_MODULE_PROBE_PROBE_DRIVER_H_
#define TARVELO_MODULE_PROBE_PROBE_DRIVER_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"

// Probes folder\fileName into the record; a negative status comes with a failure in it.
// Both texts must outlive the record.
HRESULT GetTarvelo(const char* folder, const char* fileName, ProbeRecord& record);

#endif  // TARVELO_MODULE_PROBE_PROBE_DRIVER_H_
