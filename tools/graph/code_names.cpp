#include "tools/graph/code_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "module/streams/wave_format_tags.h"

namespace {

// An identifier and the name it is declared under. The row holds the identifier's address:
// the SDK defines its identifiers in a library, so their values are not known when compiling.
struct GuidRow {
  const GUID* id;
  const char* name;
};
#define TARVELO_DECLARED_GUID(id) \
  GuidRow { &(id), #id }

// Every identifier of a media type that the platform declares.
constexpr std::array kGuidRows{
    TARVELO_DECLARED_GUID(GUID_NULL),
    TARVELO_DECLARED_GUID(MEDIATYPE_Video),
    TARVELO_DECLARED_GUID(MEDIATYPE_Audio),
    TARVELO_DECLARED_GUID(MEDIATYPE_Text),
    TARVELO_DECLARED_GUID(MEDIATYPE_Midi),
    TARVELO_DECLARED_GUID(MEDIATYPE_Stream),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB1),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB4),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB8),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB565),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB555),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB24),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_RGB32),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_ARGB32),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_Overlay),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_YUY2),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_PCM),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_MPEG1System),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_MPEG1Video),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_MPEG1Audio),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_MPEG1Payload),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_Avi),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_WAVE),
    TARVELO_DECLARED_GUID(MEDIASUBTYPE_Asf),
    TARVELO_DECLARED_GUID(FORMAT_VideoInfo),
    TARVELO_DECLARED_GUID(FORMAT_VideoInfo2),
    TARVELO_DECLARED_GUID(FORMAT_WaveFormatEx),
    TARVELO_DECLARED_GUID(FORMAT_MPEGVideo),
    TARVELO_DECLARED_GUID(FORMAT_MPEG2Video),
};
#undef TARVELO_DECLARED_GUID

// The last twelve bytes that every subtype named by a four-character code shares.
constexpr std::uint16_t kFourccData2 = 0x0000;
constexpr std::uint16_t kFourccData3 = 0x0010;
constexpr unsigned char kFourccData4[] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Returns the four characters of a subtype of the four-character-code form, empty when the
// identifier is not of that form or a character is not printable (as the wave format tags'
// subtypes, whose code is the tag).
std::string FourccOf(const GUID& id) {
  if (id.Data2 != kFourccData2 || id.Data3 != kFourccData3 ||
      std::memcmp(id.Data4, kFourccData4, sizeof kFourccData4) != 0)
    return {};
  std::string code;
  for (int shift = 0; shift < 32; shift += 8) {
    const char character = static_cast<char>((id.Data1 >> shift) & 0xFF);
    if (character < 0x20 || character > 0x7E) return {};
    code += character;
  }
  return code;
}

// Removes the line breaks and spaces that end a system text.
std::string TrimmedEnd(std::string text) {
  const std::size_t kept = text.find_last_not_of(" \r\n");
  text.erase(kept == std::string::npos ? 0 : kept + 1);
  return text;
}

}  // namespace

std::string StatusText(HRESULT status) {
  char text[MAX_ERROR_TEXT_LEN] = {};
#if defined(_WIN32)
  // The system's message table holds the texts of the system's own statuses; the filter
  // graph's, of the interface facility, are its library's.
  if (HRESULT_FACILITY(status) != FACILITY_ITF) {
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(status), 0, text, MAX_ERROR_TEXT_LEN, nullptr);
    return length != 0 ? TrimmedEnd(text) : std::string();
  }
#endif
  if (AMGetErrorTextA(status, text, MAX_ERROR_TEXT_LEN) != 0) return TrimmedEnd(text);
  return {};
}

std::string GuidName(const GUID& id) {
  const auto row = std::find_if(kGuidRows.begin(), kGuidRows.end(),
                                [&id](const GuidRow& row) { return IsEqualGUID(*row.id, id); });
  if (row != kGuidRows.end()) return row->name;
  const std::string code = FourccOf(id);
  return code.empty() ? std::string() : "FOURCC '" + code + "'";
}

std::string WaveTagText(std::uint16_t tag) {
  char number[8];
  std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(tag));
  return std::string(number) + " (" + WaveFormatTagName(tag) + ")";
}
