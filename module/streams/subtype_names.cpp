#include "module/streams/subtype_names.h"

#include <algorithm>
#include <array>

namespace {

struct SubtypeRow {
  const GUID* subtype;  // points at the platform's identifier, which is not constexpr on Windows
  const char* name;
};

// Lists the named subtypes in the order they are matched; every other subtype, GUID_NULL
// included, ends the table as kUnknownSubtypeName.
constexpr std::array kSubtypeRows{
    SubtypeRow{&MEDIASUBTYPE_RGB1, "RGB Monochrome"},
    SubtypeRow{&MEDIASUBTYPE_RGB4, "RGB VGA"},
    SubtypeRow{&MEDIASUBTYPE_RGB8, "RGB 8"},
    SubtypeRow{&MEDIASUBTYPE_RGB565, "RGB 565 (16 bit)"},
    SubtypeRow{&MEDIASUBTYPE_RGB555, "RGB 555 (16 bit)"},
    SubtypeRow{&MEDIASUBTYPE_RGB24, "RGB 24"},
    SubtypeRow{&MEDIASUBTYPE_RGB32, "RGB 32"},
    SubtypeRow{&MEDIASUBTYPE_ARGB32, "ARGB 32"},
    SubtypeRow{&MEDIASUBTYPE_Overlay, "Overlay"},
};

}  // namespace

const char* SubtypeName(const GUID& subtype) {
  const auto row = std::find_if(
      kSubtypeRows.begin(), kSubtypeRows.end(),
      [&subtype](const SubtypeRow& entry) { return IsEqualGUID(*entry.subtype, subtype); });
  return row != kSubtypeRows.end() ? row->name : kUnknownSubtypeName;
}
