// The Windows SDK's base header, for every file of the tree that needs it. NOMINMAX keeps the
// SDK from defining min and max as macros, which under MSVC break std::min and
// std::numeric_limits<>::min(); WIN32_LEAN_AND_MEAN leaves out the parts of the API that
// nothing here uses (sockets, shell, dialogs) and their macros.
#ifndef TARVELO_PLATFORM_WINDOWS_BASE_H_
#define TARVELO_PLATFORM_WINDOWS_BASE_H_

#if !defined(_WIN32)
#error "platform/windows_base.h is for Windows builds only"
#endif

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#endif  // TARVELO_PLATFORM_WINDOWS_BASE_H_
