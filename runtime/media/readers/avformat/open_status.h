// The statuses that the platform's RenderFile returns for the failures met while reading a
// file that the platform has opened.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_

#include "platform/media_api.h"

namespace mediaplatform::avformat {

// The step of reading a file that libavformat failed at.
enum class ReadStep {
  kProbing,  // recognising the container in its first bytes
  kReading,  // reading the container's header and streams
};

// Returns the status of a step that libavformat failed at for what it made of the bytes:
// VFW_E_UNKNOWN_FILE_TYPE while probing, VFW_E_INVALID_FILE_FORMAT while reading. Its error
// numbers are not read: a demuxer may hand on a number that the file holds as its error, and
// the file's access was settled when the platform opened it.
HRESULT StatusOfFailedStep(ReadStep step);

// Returns the status for the system's error number when reading the open descriptor failed:
// E_ACCESSDENIED when it may not be read (a folder's descriptor included), E_OUTOFMEMORY for a
// shortage of memory, E_FAIL for anything else.
HRESULT StatusOfReadError(int systemError);

// The status of a file that declares more streams than the reader makes (kMaxStreams).
inline constexpr HRESULT kTooManyStreams = VFW_E_UNSUPPORTED_STREAM;

// The status of a file whose read would hold more memory than a probe of it may (RefusalWatch):
// like too many streams, a file beyond what the reader takes, not a shortage of memory.
inline constexpr HRESULT kBeyondHeapBudget = VFW_E_UNSUPPORTED_STREAM;

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_
