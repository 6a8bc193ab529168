/*
 * Turns a status code into an English sentence in the caller's buffer. AMGetErrorTextA asks
 * TextFor, which lets an installed RuntimeFaults object supply the text first and otherwise
 * searches a constant table. The text found is only borrowed until it is copied, and it is cut
 * short when the buffer is small. The result counts the characters written without the terminator,
 * so 0 covers a missing buffer, an unknown status and an empty text alike.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/media_api.h"
#include "runtime/media/com/runtime_faults.h"

namespace {

// Pairs a status with a string literal, which lasts as long as the program, so TextFor can return
// the pointer without a copy.
struct StatusText {
  HRESULT status;
  const char* text;
};

// Texts for every status that this platform returns, and a few that its callers meet.
constexpr StatusText kStatusTexts[] = {
    {VFW_S_DUPLICATE_NAME,
     "The filter was added under a new name because its name was already taken."},
    {VFW_S_PARTIAL_RENDER,
     "Some of the streams in this file are in a format that cannot be rendered."},
    {E_NOTIMPL, "The operation is not implemented."},
    {E_NOINTERFACE, "The object does not offer the interface that was asked for."},
    {E_POINTER, "A required pointer argument is null."},
    {E_FAIL, "The operation failed for an unspecified reason."},
    {E_UNEXPECTED, "An unexpected failure occurred."},
    {E_ACCESSDENIED, "Access to the file was denied."},
    {E_OUTOFMEMORY, "There is not enough memory to complete the operation."},
    {E_INVALIDARG, "One or more arguments are not valid."},
    {CO_E_NOTINITIALIZED, "COM has not been initialised on this thread."},
    {CLASS_E_NOAGGREGATION, "This class cannot be created as part of an aggregate object."},
    {REGDB_E_CLASSNOTREG, "The requested class is not registered."},
    {RPC_E_CHANGED_MODE, "COM was already initialised on this thread in a different mode."},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The system cannot find the file."},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The system cannot find the path."},
    {HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES),
     "The system cannot open the file: too many files are open."},
    {HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), "The buffer is too small for the data."},
    {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), "The specified module could not be found."},
    {HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION),
     "The text holds a character that has no Unicode translation."},
    {VFW_E_INVALIDMEDIATYPE, "The media type is not valid."},
    {VFW_E_ENUM_OUT_OF_SYNC, "The enumerator is out of date because its collection has changed."},
    {VFW_E_ALREADY_CONNECTED, "The pin is already connected."},
    {VFW_E_NO_ACCEPTABLE_TYPES, "The pins have no media type in common."},
    {VFW_E_NOT_CONNECTED, "The pin is not connected."},
    {VFW_E_NOT_FOUND, "The file or object could not be found."},
    {VFW_E_CANNOT_RENDER, "No combination of filters could be found to render the stream."},
    {VFW_E_TYPE_NOT_ACCEPTED, "The media type was not accepted."},
    {VFW_E_INVALID_FILE_FORMAT, "The file format is not valid."},
    {VFW_E_UNKNOWN_FILE_TYPE, "The media type of this file is not recognised."},
    {VFW_E_FILE_TOO_SHORT, "The file is too short to hold the data it declares."},
    {VFW_E_NO_TIME_FORMAT_SET, "No time format has been set."},
    {VFW_E_NOT_IN_GRAPH, "The filter is not in a filter graph."},
    {VFW_E_NO_TIME_FORMAT, "The object does not support this time format."},
    {VFW_E_UNSUPPORTED_STREAM, "The file cannot be played because its format is not supported."},
};

// Returns the text for a status, null when there is none.
const char* TextFor(HRESULT status) {
  // Asked before the table, so that it can replace a listed text or give one to a status the table
  // lacks; null falls through to the table.
  if (mediaplatform::RuntimeFaults* faults = mediaplatform::InstalledRuntimeFaults()) {
    if (const char* replaced = faults->ReplacedErrorText(status)) return replaced;
  }
  // Compares whole status values, so success codes are found just as failures are.
  const auto* entry = std::ranges::find(kStatusTexts, status, &StatusText::status);
  return entry == std::end(kStatusTexts) ? nullptr : entry->text;
}

}  // namespace

extern "C" DWORD WINAPI AMGetErrorTextA(HRESULT status, LPSTR buffer, DWORD size) {
  // A size of 0 must leave here, because size - 1 below would wrap round to a huge count.
  if (!buffer || size == 0) return 0;
  const char* text = TextFor(status);
  if (text == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  // One place is kept for the terminator. With size 10 and the table's 33-character text for
  // E_NOTIMPL, length is min(33, 9) = 9: the buffer gets "The opera" and a null at index 9.
  const DWORD length = static_cast<DWORD>(std::min<std::size_t>(std::strlen(text), size - 1));
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}
