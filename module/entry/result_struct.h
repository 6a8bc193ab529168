// The struct that one call hands back to the host, built from the probe record.
#ifndef TARVELO_MODULE_ENTRY_RESULT_STRUCT_H_
#define TARVELO_MODULE_ENTRY_RESULT_STRUCT_H_

#include "module/record/probe_record.h"
#include "platform/host_api.h"

// Returns a new 1-by-1 host struct with Filename, Path, Duration, Audio and Video. When the host
// cannot make one of its values, the parts made so far are destroyed and the host's error goes on.
korvid::ArrayOwner BuildResultStruct(const ProbeRecord& record);

#endif  // TARVELO_MODULE_ENTRY_RESULT_STRUCT_H_
