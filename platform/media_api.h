// The media platform as the module sees it: on Windows the SDK's own COM and filter graph
// headers, elsewhere the portable declarations of the same names.
#ifndef TARVELO_PLATFORM_MEDIA_API_H_
#define TARVELO_PLATFORM_MEDIA_API_H_

#if defined(_WIN32)
#include "platform/windows_base.h"
// The filter graph's headers, after the base header has set what windows.h defines.
#include <dshow.h>
#include <dvdmedia.h>
#define TARVELO_WIDE(text) L##text
#else
#include "platform/portable/com.h"
#include "platform/portable/dshow.h"
#define TARVELO_WIDE(text) u##text
#endif

#endif  // TARVELO_PLATFORM_MEDIA_API_H_
