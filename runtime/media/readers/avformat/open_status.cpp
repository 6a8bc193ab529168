// Maps the steps that libavformat failed at and the system's read errors to the platform's
// statuses.
#include "runtime/media/readers/avformat/open_status.h"

#include <cerrno>

namespace mediaplatform::avformat {

HRESULT StatusOfFailedStep(ReadStep step) {
  return step == ReadStep::kProbing ? VFW_E_UNKNOWN_FILE_TYPE : VFW_E_INVALID_FILE_FORMAT;
}

HRESULT StatusOfReadError(int systemError) {
  switch (systemError) {
    case EACCES:
    case EPERM:
    case EISDIR:  // the platform cannot open a folder as a file either
      return E_ACCESSDENIED;
    case ENOMEM:
      return E_OUTOFMEMORY;
    default:
      return E_FAIL;
  }
}

}  // namespace mediaplatform::avformat
