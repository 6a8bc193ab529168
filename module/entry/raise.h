// Raising a recorded failure as a host error.
#ifndef TARVELO_MODULE_ENTRY_RAISE_H_
#define TARVELO_MODULE_ENTRY_RAISE_H_

#include "platform/media_api.h"

// Raises the failure; when the platform has a text for the status, the message is followed by
// a line break, "    System error: " and that text, all within 160 bytes. Never returns.
[[noreturn]] void RaiseWithSystemText(HRESULT status, const char* identifier, const char* message);

#endif  // TARVELO_MODULE_ENTRY_RAISE_H_
