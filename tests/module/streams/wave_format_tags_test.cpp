/*
 * Checks WaveFormatTagName exhaustively against a table of expected names held here. The single
 * test first confirms the table's size, then looks up each 16-bit tag in it and compares the
 * result with what the function returns. A tag absent from the table must give the fallback name,
 * so a name added to the function alone fails just as a missing one does.
 */
#include "module/streams/wave_format_tags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string_view>

namespace tarvelo::test {
namespace {

// Every named tag with its name, as published; all other tags are "UNKNOWN".
const std::map<std::uint16_t, std::string_view> kNamedTags{
    {0x0001, "PCM"},
    {0x0002, "ADPCM"},
    {0x0003, "IEEE_FLOAT"},
    {0x0005, "IBM_CVSD"},
    {0x0006, "ALAW"},
    {0x0007, "MULAW"},
    {0x0010, "OKI_ADPCM"},
    {0x0011, "DVI_ADPCM"},
    {0x0012, "MEDIASPACE_ADPCM"},
    {0x0013, "WSIERRA_ADPCM"},
    {0x0014, "G723_ADPCM"},
    {0x0015, "WDIGISTD"},
    {0x0016, "DIGIFIX"},
    {0x0017, "DIALOGIC_OKI_ADPCM"},
    {0x0018, "MEDIAVISION_ADPCM"},
    {0x0020, "YAMAHA_ADPCM"},
    {0x0021, "SONARC"},
    {0x0023, "ECHOSC1"},
    {0x0024, "AUDIOFILE_AF36"},
    {0x0025, "APTX"},
    {0x0026, "AUDIOFILE_AF10"},
    {0x0030, "DOLBY_AC2"},
    {0x0031, "GSM610"},
    {0x0032, "MSNAUDIO"},
    {0x0033, "ANTEX_ADPCME"},
    {0x0034, "CONTROL_RES_VQLPC"},
    {0x0035, "DIGIREAL"},
    {0x0036, "DIGIADPCM"},
    {0x0037, "CONTROL_RES_CR10"},
    {0x0038, "NMS_VBXADPCM"},
    {0x0039, "CS_IMAADPCM"},
    {0x003A, "ECHOSC3"},
    {0x003B, "ROCKWELL_ADPCM"},
    {0x003C, "ROCKWELL_DIGITALK"},
    {0x003D, "XEBEC"},
    {0x0040, "G721_ADPCM"},
    {0x0041, "G728_CELP"},
    {0x0050, "MPEG"},
    {0x0055, "MPEGLAYER3"},
    {0x0060, "CIRRUS"},
    {0x0061, "ESPCM"},
    {0x0062, "VOXWARE"},
    {0x0063, "CANOPUS_ATRAC"},
    {0x0064, "G726_ADPCM"},
    {0x0065, "G722_ADPCM"},
    {0x0067, "DSAT_DISPLAY"},
    {0x0080, "SOFTSOUND"},
    {0x0100, "RHETOREX_ADPCM"},
    {0x0161, "WMAUDIO"},
    {0x0162, "WMAUDIO"},
    {0x0200, "CREATIVE_ADPCM"},
    {0x0202, "CREATIVE_FASTSPEECH8"},
    {0x0203, "CREATIVE_FASTSPEECH10"},
    {0x0220, "QUARTERDECK"},
    {0x0300, "FM_TOWNS_SND"},
    {0x0400, "BTV_DIGITAL"},
    {0x1000, "OLIGSM"},
    {0x1001, "OLIADPCM"},
    {0x1002, "OLICELP"},
    {0x1003, "OLISBC"},
    {0x1004, "OLIOPR"},
    {0x1100, "LH_CODEC"},
    {0x1400, "NORRIS"},
    {0x1500, "SOUNDSPACE_MUSICOMPRESS"},
    {0x2000, "DVM"},
};

TEST(WaveFormatTagName, NamesEveryTagAsPublished) {
  // A map silently drops a second entry with the same key, so a tag mistyped as one already listed
  // would leave 64 entries and stop the test here.
  ASSERT_EQ(kNamedTags.size(), 65u);
  // The counter is wider than a tag because a 16-bit one would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (std::uint32_t tag = 0; tag <= 0xFFFF; ++tag) {
    const auto named = kNamedTags.find(static_cast<std::uint16_t>(tag));
    // Tag 0x0004, for example, falls in a gap of the table and so expects "UNKNOWN".
    const std::string_view expected = named != kNamedTags.end() ? named->second : "UNKNOWN";
    // The first mismatch ends the sweep, and its tag is printed in decimal: 0x0055 shows as 85.
    ASSERT_EQ(WaveFormatTagName(static_cast<std::uint16_t>(tag)), expected) << "tag " << tag;
  }
}

}  // namespace
}  // namespace tarvelo::test
