// Checks the WAVEFORMATEX blocks handed on for audio format chunks, in WAV and in AVI files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;

struct FormatCase {
  const char* name;
  Bytes chunk;     // the format chunk's body in the file
  Bytes expected;  // the format block handed on
};

// Names the row in test listings.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

enum class Container { kWave, kRf64, kBw64, kAvi };

const char* ContainerName(Container container) {
  switch (container) {
    case Container::kWave:
      return "Wave";
    case Container::kRf64:
      return "Rf64";
    case Container::kBw64:
      return "Bw64";
    case Container::kAvi:
      return "Avi";
  }
  return "";
}

// Names the container in test listings.
void PrintTo(Container container, std::ostream* out) { *out << ContainerName(container); }

// The AVI value breaks out of the switch to the last return, so the function returns a file on
// every path. The three WAVE kinds take the format chunk directly, while AVI wraps it in the one
// stream list of an audio stream.
Bytes FileAround(Container container, const Bytes& format) {
  switch (container) {
    case Container::kWave:
      return Wave(format);
    case Container::kRf64:
      return WideWave("RF64", format);
    case Container::kBw64:
      return WideWave("BW64", format);
    case Container::kAvi:
      break;
  }
  return Avi({StreamList({.type = "auds", .rate = 8000, .length = 16}, format)});
}

class AudioFormat : public testing::TestWithParam<std::tuple<FormatCase, Container>> {};

// Each format row runs in all four containers, and the expected block does not depend on the
// container: only the container's subtype and the splitter's name do.
TEST_P(AudioFormat, HandsOnTheChunkAsAWaveFormatEx) {
  const auto& [format, container] = GetParam();
  MemorySource file(FileAround(container, format.chunk));
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(file, layout), S_OK);
  // The lines below index the first stream, so a wrong count has to end the test here.
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.streams[0].majortype, MEDIATYPE_Audio);
  // The tag is the chunk's first two bytes, low byte first: FE FF gives 0xFE | 0xFF << 8 = 0xFFFE.
  // An extensible format is therefore expected under its own tag, not under the sub-format named
  // in its extension.
  EXPECT_EQ(layout.streams[0].subtype, FourccGuid(format.chunk[0] | format.chunk[1] << 8));
  EXPECT_EQ(layout.streams[0].formattype, FORMAT_WaveFormatEx);
  EXPECT_EQ(layout.streams[0].format, format.expected);
  const bool avi = container == Container::kAvi;
  EXPECT_EQ(layout.containerSubtype, avi ? MEDIASUBTYPE_Avi : MEDIASUBTYPE_WAVE);
  EXPECT_EQ(layout.splitterName, avi ? u"AVI Splitter" : u"Wave Parser");
}

const Bytes kAdpcmExtra = {0xF4, 0x01, 0x07, 0x00, 0x00, 0x01, 0x00, 0x00};
// The extensible extension: valid bits, channel mask and the PCM sub-format identifier.
const Bytes kExtensibleExtra =
    Join({Bytes{16, 0}, Le32(0x3F), Le32(1),
          Bytes{0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}});

// Five rows in four containers make 20 tests. Only PcmWithoutCbSize expects something other than
// its chunk: two zero bytes are added, a cbSize of 0. The other rows must come through byte for
// byte, including the six filler bytes behind the extension.
INSTANTIATE_TEST_SUITE_P(
    Chunks, AudioFormat,
    testing::Combine(
        testing::Values(
            FormatCase{"PcmWithoutCbSize", WaveFormat({}), Join({WaveFormat({}), Bytes{0, 0}})},
            FormatCase{"PcmWithCbSize", WaveFormatEx({}), WaveFormatEx({})},
            FormatCase{"AdpcmWithExtraBytes", WaveFormatEx({.tag = 2}, kAdpcmExtra),
                       WaveFormatEx({.tag = 2}, kAdpcmExtra)},
            FormatCase{"ExtensibleKeepsItsTag",
                       WaveFormatEx({.tag = 0xFFFE, .channels = 6}, kExtensibleExtra),
                       WaveFormatEx({.tag = 0xFFFE, .channels = 6}, kExtensibleExtra)},
            FormatCase{"BytesAfterTheExtension", Join({WaveFormatEx({.tag = 2}), Filler(6, 7)}),
                       Join({WaveFormatEx({.tag = 2}), Filler(6, 7)})}),
        testing::Values(Container::kWave, Container::kRf64, Container::kBw64, Container::kAvi)),
    [](const testing::TestParamInfo<std::tuple<FormatCase, Container>>& info) {
      // Joins both parameters, as in PcmWithCbSizeInRf64. GoogleTest needs the names within a
      // suite to be unique and free of spaces and punctuation.
      return std::string(std::get<0>(info.param).name) + "In" +
             ContainerName(std::get<1>(info.param));
    });

}  // namespace
}  // namespace tarvelo::test
