// Maps libavformat's error codes to the platform's statuses.
#include "runtime/media/readers/avformat/open_status.h"

#include <cerrno>

extern "C" {
#include <libavutil/error.h>
}

namespace mediaplatform::avformat {

HRESULT StatusOfError(int error, ReadStep step) {
  switch (error) {
    case AVERROR(ENOENT):
    case AVERROR(ENOTDIR):
      return VFW_E_NOT_FOUND;
    case AVERROR(EACCES):
    case AVERROR(EPERM):
    case AVERROR(EISDIR):  // the platform cannot open a folder as a file either
      return E_ACCESSDENIED;
    case AVERROR(ENOMEM):
      return E_OUTOFMEMORY;
    default:
      break;
  }
  switch (step) {
    case ReadStep::kOpening:
      return E_FAIL;
    case ReadStep::kProbing:
      return VFW_E_UNKNOWN_FILE_TYPE;
    case ReadStep::kReading:
      return VFW_E_INVALID_FILE_FORMAT;
  }
  return E_FAIL;
}

}  // namespace mediaplatform::avformat
