#include "platform/media_api.h"

namespace {

// Holds the calling thread's last error code, as the platform keeps one per thread.
thread_local DWORD lastError = 0;

}  // namespace

extern "C" DWORD WINAPI GetLastError() { return lastError; }

extern "C" void WINAPI SetLastError(DWORD code) { lastError = code; }
