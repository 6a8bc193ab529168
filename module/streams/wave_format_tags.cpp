/*
 * Turns the numeric format tag of an audio block into a readable name by searching a constant
 * table. The table is built at compile time and never changes, so lookups share no mutable state
 * and need no setup call. A tag without a row still gets a text, which lets DescribeAudioStream
 * measure and store the result without a null test.
 */
#include "module/streams/wave_format_tags.h"

#include <algorithm>
#include <array>

namespace {

// Pairs one tag with its text. The names are string literals, so a pointer handed out from a row
// stays valid for as long as the module is loaded.
struct TagName {
  std::uint16_t tag;
  const char* name;
};

// Names every tag that has a name of its own; 0x0161 and 0x0162 share one.
constexpr std::array kTagNames{
    TagName{0x0001, "PCM"},
    TagName{0x0002, "ADPCM"},
    TagName{0x0003, "IEEE_FLOAT"},
    TagName{0x0005, "IBM_CVSD"},
    TagName{0x0006, "ALAW"},
    TagName{0x0007, "MULAW"},
    TagName{0x0010, "OKI_ADPCM"},
    TagName{0x0011, "DVI_ADPCM"},
    TagName{0x0012, "MEDIASPACE_ADPCM"},
    TagName{0x0013, "WSIERRA_ADPCM"},
    TagName{0x0014, "G723_ADPCM"},
    TagName{0x0015, "WDIGISTD"},
    TagName{0x0016, "DIGIFIX"},
    TagName{0x0017, "DIALOGIC_OKI_ADPCM"},
    TagName{0x0018, "MEDIAVISION_ADPCM"},
    TagName{0x0020, "YAMAHA_ADPCM"},
    TagName{0x0021, "SONARC"},
    TagName{0x0023, "ECHOSC1"},
    TagName{0x0024, "AUDIOFILE_AF36"},
    TagName{0x0025, "APTX"},
    TagName{0x0026, "AUDIOFILE_AF10"},
    TagName{0x0030, "DOLBY_AC2"},
    TagName{0x0031, "GSM610"},
    TagName{0x0032, "MSNAUDIO"},
    TagName{0x0033, "ANTEX_ADPCME"},
    TagName{0x0034, "CONTROL_RES_VQLPC"},
    TagName{0x0035, "DIGIREAL"},
    TagName{0x0036, "DIGIADPCM"},
    TagName{0x0037, "CONTROL_RES_CR10"},
    TagName{0x0038, "NMS_VBXADPCM"},
    TagName{0x0039, "CS_IMAADPCM"},
    TagName{0x003A, "ECHOSC3"},
    TagName{0x003B, "ROCKWELL_ADPCM"},
    TagName{0x003C, "ROCKWELL_DIGITALK"},
    TagName{0x003D, "XEBEC"},
    TagName{0x0040, "G721_ADPCM"},
    TagName{0x0041, "G728_CELP"},
    TagName{0x0050, "MPEG"},
    TagName{0x0055, "MPEGLAYER3"},
    TagName{0x0060, "CIRRUS"},
    TagName{0x0061, "ESPCM"},
    TagName{0x0062, "VOXWARE"},
    TagName{0x0063, "CANOPUS_ATRAC"},
    TagName{0x0064, "G726_ADPCM"},
    TagName{0x0065, "G722_ADPCM"},
    TagName{0x0067, "DSAT_DISPLAY"},
    TagName{0x0080, "SOFTSOUND"},
    TagName{0x0100, "RHETOREX_ADPCM"},
    TagName{0x0161, "WMAUDIO"},
    TagName{0x0162, "WMAUDIO"},
    TagName{0x0200, "CREATIVE_ADPCM"},
    TagName{0x0202, "CREATIVE_FASTSPEECH8"},
    TagName{0x0203, "CREATIVE_FASTSPEECH10"},
    TagName{0x0220, "QUARTERDECK"},
    TagName{0x0300, "FM_TOWNS_SND"},
    TagName{0x0400, "BTV_DIGITAL"},
    TagName{0x1000, "OLIGSM"},
    TagName{0x1001, "OLIADPCM"},
    TagName{0x1002, "OLICELP"},
    TagName{0x1003, "OLISBC"},
    TagName{0x1004, "OLIOPR"},
    TagName{0x1100, "LH_CODEC"},
    TagName{0x1400, "NORRIS"},
    TagName{0x1500, "SOUNDSPACE_MUSICOMPRESS"},
    TagName{0x2000, "DVM"},
};

}  // namespace

// The result is borrowed and must not be freed. The longest name, SOUNDSPACE_MUSICOMPRESS, has 23
// characters, so StoreName keeps each one whole in its 256-byte field.
const char* WaveFormatTagName(std::uint16_t tag) {
  // Searches from the front and stops at the first match, so a second row for the same tag would
  // never be reached. The rows need no sorting for this.
  const auto row = std::find_if(kTagNames.begin(), kTagNames.end(),
                                [tag](const TagName& entry) { return entry.tag == tag; });
  // Tag 0x0055 gives "MPEGLAYER3", while 0x0004 has no row, so the search reaches the end and
  // gives "UNKNOWN".
  return row != kTagNames.end() ? row->name : "UNKNOWN";
}
