// The failures that end a probe, and how a failing step records one.
#ifndef TARVELO_MODULE_PROBE_FAILURES_H_
#define TARVELO_MODULE_PROBE_FAILURES_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"

struct Failure {
  const char* id;
  const char* message;
};

inline constexpr Failure kNoFileInformation{"KORVID:tarvelo:noFileInformation",
                                            "Could not get file information."};
inline constexpr Failure kFileNotFound{"KORVID:tarvelo:fileNotFound", "Could not open file."};
inline constexpr Failure kVideoFailed{"KORVID:tarvelo:videoFailed",
                                      "Could not get video information."};
inline constexpr Failure kAudioFailed{"KORVID:tarvelo:audioFailed",
                                      "Could not get audio information."};

// Records the failure in the record and hands the status up unchanged.
[[nodiscard]] inline HRESULT RecordFailure(ProbeRecord& record, const Failure& failure,
                                           HRESULT status) {
  record.failureId = failure.id;
  record.failureMessage = failure.message;
  return status;
}

#endif  // TARVELO_MODULE_PROBE_FAILURES_H_
