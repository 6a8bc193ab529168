// Turns libavformat's error codes into the statuses that the platform's RenderFile returns.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_

#include "platform/media_api.h"

namespace mediaplatform::avformat {

// The step of reading a file that an error came from.
enum class ReadStep {
  kOpening,  // opening the file itself
  kProbing,  // recognising the container in its first bytes
  kReading,  // reading the container's header and streams
};

// Returns the status for a negative libavformat error met at a step: a missing file or folder
// gives VFW_E_NOT_FOUND, a file that may not be read (or is a folder) E_ACCESSDENIED, a shortage
// of memory E_OUTOFMEMORY; anything else gives E_FAIL while opening, VFW_E_UNKNOWN_FILE_TYPE
// while probing and VFW_E_INVALID_FILE_FORMAT while reading.
HRESULT StatusOfError(int error, ReadStep step);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_OPEN_STATUS_H_
