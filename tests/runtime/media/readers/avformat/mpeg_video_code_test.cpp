// Reads MPEG video whose container code contradicts the stream: the stream's own sequence header
// decides, in the codec's private data or, where that holds none, in the stream's first packet,
// so an MPEG-2 stream under an MPEG-1 code gets the media type of the same file under its MPEG-2
// code, and MPEG-1 stays MPEG-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/in_memory_file.h"
#include "tests/support/readers/layout_difference.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;

struct CodeCase {
  const char* name;
  const char* file;  // under tests/data
  Bytes code;        // the container's code as the file holds it
  Bytes streamCode;  // the code of what the stream's header says it is, of the same length
  GUID subtype;
};

void PrintTo(const CodeCase& row, std::ostream* out) { *out << row.name; }

// Returns the bytes with the one place that holds code holding replacement instead.
Bytes Recoded(Bytes bytes, const Bytes& code, const Bytes& replacement) {
  const auto at = std::ranges::search(bytes, code).begin();
  EXPECT_NE(at, bytes.end());
  EXPECT_TRUE(std::ranges::search(at + 1, bytes.end(), code.begin(), code.end()).empty());
  std::ranges::copy(replacement, at);
  return bytes;
}

class MpegVideoCode : public testing::TestWithParam<CodeCase> {};

TEST_P(MpegVideoCode, IsTheOneTheStreamStates) {
  const CodeCase& row = GetParam();
  const Bytes bytes = LoadFixture(row.file);
  ContainerLayout coded{};
  ASSERT_EQ(ReadDescriptorCleanly(InMemoryFile(bytes).get(), coded), S_OK);
  ContainerLayout asTheStreamSays{};
  ASSERT_EQ(ReadDescriptorCleanly(InMemoryFile(Recoded(bytes, row.code, row.streamCode)).get(),
                                  asTheStreamSays),
            S_OK);
  ASSERT_EQ(coded.streams.size(), 1u);
  EXPECT_EQ(coded.streams[0].subtype, row.subtype);
  EXPECT_EQ(LayoutDifference(coded, asTheStreamSays), "");
}

// The decoder configuration's tag, length and object type: 0x6A is MPEG-1 video, 0x61 MPEG-2's
// main profile.
const Bytes kMpeg1ObjectType = {0x04, 0x80, 0x80, 0x80, 0x28, 0x6A};
const Bytes kMpeg2ObjectType = {0x04, 0x80, 0x80, 0x80, 0x28, 0x61};
// The same without decoder-specific information, as ffmpeg writes it.
const Bytes kBareMpeg1ObjectType = {0x04, 0x80, 0x80, 0x80, 0x0D, 0x6A};
const Bytes kBareMpeg2ObjectType = {0x04, 0x80, 0x80, 0x80, 0x0D, 0x61};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MpegVideoCode,
    testing::Values(CodeCase{"Mpeg2UnderMatroskasMpeg1Code", "mkv/mpeg2_coded_mpeg1.mkv",
                             Text("V_MPEG1"), Text("V_MPEG2"), MEDIASUBTYPE_MPEG2_VIDEO},
                    CodeCase{"Mpeg2UnderTheMpeg1ObjectType", "mp4/mpeg2_coded_mpeg1.mp4",
                             kMpeg1ObjectType, kMpeg2ObjectType, MEDIASUBTYPE_MPEG2_VIDEO},
                    CodeCase{"Mpeg1UnderItsOwnCode", "mkv/mkvmerge_mpeg1.mkv", Text("V_MPEG1"),
                             Text("V_MPEG1"), MEDIASUBTYPE_MPEG1Payload},
                    CodeCase{"Mpeg2ByItsFirstPacketInMatroska", "mkv/ffmpeg_mpeg2_coded_mpeg1.mkv",
                             Text("V_MPEG1"), Text("V_MPEG2"), MEDIASUBTYPE_MPEG2_VIDEO},
                    CodeCase{"Mpeg2ByItsFirstSampleInMp4", "mp4/ffmpeg_mpeg2_coded_mpeg1.mp4",
                             kBareMpeg1ObjectType, kBareMpeg2ObjectType, MEDIASUBTYPE_MPEG2_VIDEO},
                    CodeCase{"Mpeg1ByItsFirstPacket", "mkv/ffmpeg_mpeg1.mkv", Text("V_MPEG1"),
                             Text("V_MPEG1"), MEDIASUBTYPE_MPEG1Payload}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo::test
