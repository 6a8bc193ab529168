#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/module/streams/stream_test.h"

namespace tarvelo::test {
namespace {

enum class Kind { kAudio, kVideo };

// How a case hands its format block to the describer.
enum class Placement {
  kExact,      // an allocation of exactly the block's size
  kUnaligned,  // the block's bytes at an odd address
  kNull,       // pbFormat null, cbFormat the block's size
  kZeroSize,   // pbFormat at the whole block, cbFormat 0
};

struct BlockCase {
  std::string label;
  Kind kind;
  const GUID* formatType;
  std::size_t size;  // bytes of the kind's whole block that the type declares
  Placement placement;
  const char* name;  // the name described, null when the type is rejected
};

// The stream that every block describes.
constexpr std::uint16_t kChannels = 2;
constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 240;
// Where the last field read ends: nChannels in a WAVEFORMATEX, biHeight in a VIDEOINFOHEADER
// and in a VIDEOINFOHEADER2.
constexpr std::size_t kWaveFieldsEnd = 4;
constexpr std::size_t kVideoInfoEnd = 60;
constexpr std::size_t kVideoInfo2End = 84;

using TypeAndBlock = StreamTestWithParam<BlockCase>;

TEST_P(TypeAndBlock, AreDescribedOnlyWhenAcceptedAndHoldingTheFieldsRead) {
  const BlockCase& c = GetParam();
  const bool audio = c.kind == Kind::kAudio;
  const std::vector<BYTE> whole =
      audio ? WaveBlock(0x0001, kChannels) : VideoBlock(*c.formatType, kWidth, kHeight);
  ASSERT_LE(c.size, whole.size());

  const std::size_t offset = c.placement == Placement::kUnaligned ? 1 : 0;
  std::vector<BYTE> storage(offset + c.size);
  std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size),
            storage.begin() + static_cast<std::ptrdiff_t>(offset));
  AM_MEDIA_TYPE type = MediaTypeOf(*c.formatType, MEDIASUBTYPE_RGB24, storage);
  type.pbFormat = c.placement == Placement::kNull ? nullptr : storage.data() + offset;
  type.cbFormat = c.placement == Placement::kZeroSize ? 0 : static_cast<ULONG>(c.size);

  if (audio) {
    DescribeAudio(type);
  } else {
    DescribeVideo(type);
  }
  if (c.name == nullptr) {
    ExpectOneWarning(audio ? kInvalidAudioTypeId : kInvalidVideoTypeId,
                     audio ? kInvalidAudioTypeMessage : kInvalidVideoTypeMessage);
    ExpectAudioFacts(record_, kNoAudio);
    ExpectVideoFacts(record_, kNoVideo);
    return;
  }
  ExpectNoWarning();
  ExpectAudioFacts(record_, audio ? AudioFacts{true, kChannels, c.name} : kNoAudio);
  ExpectVideoFacts(record_, audio ? kNoVideo : VideoFacts{true, kWidth, kHeight, c.name});
}

// Returns the rows of one accepted format type: missing, declared empty, one byte short, just
// enough, and whole at an odd address.
std::vector<BlockCase> BlockRows(const std::string& prefix, Kind kind, const GUID* formatType,
                                 std::size_t fieldsEnd, std::size_t whole, const char* name) {
  const auto row = [&](const char* suffix, std::size_t size, Placement placement,
                       const char* described) {
    return BlockCase{prefix + suffix, kind, formatType, size, placement, described};
  };
  return {row("NullBlock", whole, Placement::kNull, nullptr),
          row("ZeroSize", whole, Placement::kZeroSize, nullptr),
          row("OneByteShort", fieldsEnd - 1, Placement::kExact, nullptr),
          row("JustEnough", fieldsEnd, Placement::kExact, name),
          row("Unaligned", whole, Placement::kUnaligned, name)};
}

// Returns every row: rejected format types, then the blocks of each accepted format type.
std::vector<BlockCase> AllRows() {
  std::vector<BlockCase> rows{
      {"AudioNullFormatType", Kind::kAudio, &GUID_NULL, sizeof(WAVEFORMATEX), Placement::kExact,
       nullptr},
      {"AudioVideoInfo", Kind::kAudio, &FORMAT_VideoInfo, sizeof(WAVEFORMATEX), Placement::kExact,
       nullptr},
      {"AudioNullBlockDeclaredEmpty", Kind::kAudio, &FORMAT_WaveFormatEx, 0, Placement::kNull,
       nullptr},
      {"AudioPcmBlock", Kind::kAudio, &FORMAT_WaveFormatEx, 16, Placement::kExact, "PCM"},
      {"VideoNullFormatType", Kind::kVideo, &GUID_NULL, sizeof(VIDEOINFOHEADER), Placement::kExact,
       nullptr},
      {"VideoWaveFormatEx", Kind::kVideo, &FORMAT_WaveFormatEx, sizeof(VIDEOINFOHEADER),
       Placement::kExact, nullptr},
      {"VideoMajorTypeAsFormatType", Kind::kVideo, &MEDIATYPE_Video, sizeof(VIDEOINFOHEADER),
       Placement::kExact, nullptr},
  };
  for (const auto& part : {BlockRows("Audio", Kind::kAudio, &FORMAT_WaveFormatEx, kWaveFieldsEnd,
                                     sizeof(WAVEFORMATEX), "PCM"),
                           BlockRows("VideoInfo", Kind::kVideo, &FORMAT_VideoInfo, kVideoInfoEnd,
                                     sizeof(VIDEOINFOHEADER), "RGB 24"),
                           BlockRows("VideoInfo2", Kind::kVideo, &FORMAT_VideoInfo2, kVideoInfo2End,
                                     sizeof(VIDEOINFOHEADER2), "RGB 24"),
                           BlockRows("Mpeg1", Kind::kVideo, &FORMAT_MPEGVideo, kVideoInfoEnd,
                                     sizeof(MPEG1VIDEOINFO), "MPEG1"),
                           BlockRows("Mpeg2", Kind::kVideo, &FORMAT_MPEG2Video, kVideoInfo2End,
                                     sizeof(MPEG2VIDEOINFO), "MPEG2")}) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeAndBlock, testing::ValuesIn(AllRows()),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                           return info.param.label;
                         });

}  // namespace
}  // namespace tarvelo::test
