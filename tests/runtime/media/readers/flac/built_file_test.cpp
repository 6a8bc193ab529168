// Feeds the FLAC reader files built in memory, whole, damaged, foreign and unfamiliar: each it
// describes libavformat describes the same; each it cannot describe as a whole is left to
// libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched); no read leaves the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/media/readers/flac/flac_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/flac_block_builder.h"
#include "tests/support/readers/id3v2_tag_builder.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;
using Type = FlacBlockType;

// The flag of an ID3v2 header that announces an extended header.
constexpr BYTE kId3ExtendedHeader = 0x40;

// A tag's title frame, as taggers write one.
Bytes Title(BYTE version) { return Id3v2TextFrame(version, "TIT2", "tone"); }

// The frames of a FLAC fixture, from the first frame's header on.
Bytes FramesOf(const std::string& name) {
  const Bytes file = LoadFixture(name);
  std::size_t at = 4;
  for (bool last = false; !last && at + 4 <= file.size();) {
    last = (file[at] & 0x80) != 0;
    at += 4 + (std::size_t{file[at + 1]} << 16 | std::size_t{file[at + 2]} << 8 | file[at + 3]);
  }
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(std::min(at, file.size())), file.end());
}

// The frames of a mono 8 kHz file of 400 samples.
const Bytes& MonoFrames() {
  static const Bytes frames = FramesOf("flac/s16_8000_mono.flac");
  return frames;
}

Bytes MonoInfo(std::uint64_t samples = 400) { return FlacStreamInfo(8000, 1, 16, samples); }
Bytes InfoBlock(bool last = false) { return FlacBlock(Type::kStreamInfo, MonoInfo(), last); }
Bytes LastPadding(std::size_t size = 16) { return FlacBlock(Type::kPadding, Filler(size), true); }
Bytes Png(std::size_t size) { return Join({Text("\x89PNG\r\n\x1a\n"), Filler(size - 8, 7)}); }

// A mono file of the blocks after STREAMINFO, with the frames.
Bytes MonoFile(std::initializer_list<Bytes> blocks) {
  Bytes file = FlacFile({InfoBlock()}, {});
  for (const Bytes& block : blocks) file = Join({file, block});
  return Join({file, MonoFrames()});
}

// Mono frames, the second of which starts 5 bytes before the reader's second block of 16 KiB
// (its header cut by the block's end), then the given frames and more mono frames, each after
// 100 bytes of zeros.
Bytes FramesAcrossReadBlocks(const Bytes& later) {
  const std::size_t blocksEnd = 16 * 1024 - 5;
  Bytes frames = Join({MonoFrames(), Filler(blocksEnd - MonoFrames().size()), later});
  for (int i = 0; i < 10; ++i) frames = Join({frames, Filler(100), MonoFrames()});
  return frames;
}

Bytes MaskComment(std::string_view mask) {
  const std::string comment = "WAVEFORMATEXTENSIBLE_CHANNEL_MASK=" + std::string(mask);
  return FlacBlock(Type::kVorbisComment, FlacComments({"TITLE=tone", comment}));
}

Bytes Behind(const Bytes& lead, const Bytes& file) { return Join({lead, file}); }

mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

using Case = BuiltFileCase;

class BuiltFile : public testing::TestWithParam<Case> {};

TEST_P(BuiltFile, IsDescribedOrLeftToLibavformat) {
  const HRESULT status = GetParam().status;
  ExpectTheStatusOfBuiltFile(&mp::ReadFlacLayout, AsItIs, GetParam().make(), status,
                             SUCCEEDED(status) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, BuiltFile,
    testing::Values(
        Case{"StreamInfoAlone", [] { return FlacFile({InfoBlock(true)}, MonoFrames()); }, S_OK},
        Case{"EveryKindOfBlockSkipped",
             [] {
               return MonoFile({FlacBlock(Type::kApplication, Join({Text("test"), Filler(9)})),
                                FlacBlock(Type::kSeekTable, Filler(18, 0xFF)),
                                FlacBlock(Type::kVorbisComment, FlacComments({"TITLE=tone"})),
                                FlacBlock(static_cast<Type>(100), Filler(3)), LastPadding()});
             },
             S_OK},
        // Timed by its packets, which the libavformat reader measures.
        Case{"UnknownTotalSamples",
             [] {
               return FlacFile({FlacBlock(Type::kStreamInfo, MonoInfo(0), true)}, MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat takes the mask's channels for the stream's.
        Case{"ChannelMaskOfTheSameCount",
             [] {
               return MonoFile({MaskComment("0x4"), LastPadding()});
             },
             S_OK},
        Case{"ChannelMaskInDecimal",
             [] {
               return MonoFile({MaskComment("4"), LastPadding()});
             },
             S_OK},
        // libavformat ignores a mask of no channels or of channels it does not name.
        Case{"ChannelMaskOfNone",
             [] {
               return MonoFile({MaskComment("0x0"), LastPadding()});
             },
             S_OK},
        Case{"ChannelMaskBeyondTheKnownChannels",
             [] {
               return MonoFile({MaskComment("0x40000"), LastPadding()});
             },
             S_OK},
        Case{"CommentsCutShort",
             [] {
               Bytes comments = FlacComments({"TITLE=tone", "WAVEFORMATEXTENSIBLE_CHANNEL_MASK=3"});
               comments.resize(comments.size() - 2);
               return MonoFile({FlacBlock(Type::kVorbisComment, comments), LastPadding()});
             },
             S_OK},
        Case{"SmallPicture",
             [] {
               return MonoFile(
                   {FlacBlock(Type::kPicture, FlacPicture("image/png", Png(64))), LastPadding()});
             },
             S_OK},
        // libavformat gives up on these before the data: no picture, nothing read past them.
        Case{"PictureOfAnUnknownType",
             [] {
               return MonoFile({FlacBlock(Type::kPicture, FlacPicture("image/x-none", Png(64))),
                                LastPadding()});
             },
             S_OK},
        Case{"PictureBlockTooShort",
             [] {
               return MonoFile({FlacBlock(Type::kPicture, Filler(20)), LastPadding()});
             },
             S_OK},
        Case{
            "PictureWithoutMimeType",
            [] {
              return MonoFile({FlacBlock(Type::kPicture, FlacPicture("", Png(64))), LastPadding()});
            },
            S_OK},
        Case{"LargeCover",
             [] {
               return MonoFile(
                   {FlacBlock(Type::kPicture, FlacPicture("image/png", Png(730'000)), true)});
             },
             S_OK},
        Case{"HeadersAcrossTheReadBlocks",
             [] { return FlacFile({InfoBlock(true)}, FramesAcrossReadBlocks(MonoFrames())); },
             S_OK},
        Case{"BehindId3v23",
             [] { return Behind(Id3v2Tag(3, Title(3)), MonoFile({LastPadding()})); }, S_OK},
        Case{"BehindId3v22",
             [] { return Behind(Id3v2Tag(2, Title(2)), MonoFile({LastPadding()})); }, S_OK},
        Case{"BehindId3v24WithFooter",
             [] {
               return Behind(Id3v2Tag(4, Title(4), 0, kId3v2FooterFlag), MonoFile({LastPadding()}));
             },
             S_OK},
        Case{"BehindALargeId3v2Tag",
             [] { return Behind(Id3v2Tag(3, Title(3), 200'000), MonoFile({LastPadding()})); },
             S_OK}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LeftToLibavformat, BuiltFile,
    testing::Values(
        Case{"AnotherMarker",
             [] {
               Bytes file = FlacFile({InfoBlock(true)}, MonoFrames());
               file[3] = 'X';
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"RawFrames", [] { return MonoFrames(); }, VFW_E_UNKNOWN_FILE_TYPE},
        Case{"StreamInfoTooShort",
             [] {
               Bytes info = MonoInfo();
               info.pop_back();
               return FlacFile({FlacBlock(Type::kStreamInfo, info), LastPadding(64)}, MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"StreamInfoTooLong",
             [] {
               return FlacFile(
                   {FlacBlock(Type::kStreamInfo, Join({MonoInfo(), Filler(1)})), LastPadding(64)},
                   MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"StreamInfoNotFirst",
             [] {
               return FlacFile({FlacBlock(Type::kPadding, Filler(8)), InfoBlock(true)},
                               MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SecondStreamInfo", [] { return MonoFile({InfoBlock(true)}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat's recognition doubts these and may choose another reader.
        Case{"RateZero",
             [] {
               return FlacFile({FlacBlock(Type::kStreamInfo, FlacStreamInfo(0, 1, 16, 400), true)},
                               MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"BlocksOfTooFewSamples",
             [] {
               Bytes info = MonoInfo();
               info[1] = 8;  // a smallest block of 4096 + 8 samples, above the largest
               return FlacFile({FlacBlock(Type::kStreamInfo, info, true)}, MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"LastBlockPastTheEnd",
             [] {
               return FlacFile(
                   {InfoBlock(), FlacBlockDeclaring(Type::kPadding, 1000, Filler(10), true)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"BlockPastTheEnd",
             [] {
               return FlacFile(
                   {InfoBlock(), FlacBlockDeclaring(Type::kPadding, 1 << 20, MonoFrames())});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoLastBlock",
             [] {
               return FlacFile({InfoBlock(), FlacBlock(Type::kPadding, Filler(8))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CutInsideABlockHeader",
             [] {
               return Join({FlacFile({InfoBlock()}), Bytes{0x81, 0}});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CutInsideStreamInfo",
             [] {
               Bytes file = FlacFile({InfoBlock(true)});
               file.resize(30);
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CueSheet", [] { return MonoFile({FlacBlock(Type::kCueSheet, Filler(432), true)}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat takes a data length past the block for a size cut to 24 bits, and reads
        // the picture's bytes on past the block.
        Case{"PictureDataPastItsBlock",
             [] {
               return MonoFile(
                   {FlacBlock(Type::kPicture, FlacPicture("image/png", Png(64), 65), true)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SeventeenPictures",
             [] {
               const Bytes picture = FlacBlock(Type::kPicture, FlacPicture("image/png", Png(16)));
               Bytes blocks;
               for (int i = 0; i < 17; ++i) blocks = Join({blocks, picture});
               return MonoFile({blocks, LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MoreBytesReadWholeThanLibavformatMayRead",
             [] {
               const Bytes comment = FlacBlock(Type::kVorbisComment, Filler(9 << 20));
               return MonoFile({comment, comment, LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ChannelMaskOfAnotherCount",
             [] {
               return MonoFile({MaskComment("0x3"), LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ChannelMaskInOctal",
             [] {
               return MonoFile({MaskComment("04"), LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TwoChannelMasks",
             [] {
               return MonoFile({MaskComment("0x4"), MaskComment("0x4"), LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"PictureInAComment",
             [] {
               return MonoFile(
                   {FlacBlock(Type::kVorbisComment, FlacComments({"METADATA_BLOCK_PICTURE=AAAA"})),
                    LastPadding()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // The frames' header states the channels and rate that libavformat gives.
        Case{"FramesOfOtherChannels",
             [] {
               return FlacFile(
                   {FlacBlock(Type::kStreamInfo, FlacStreamInfo(8000, 2, 16, 400), true)},
                   MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"FramesOfAnotherRate",
             [] {
               return FlacFile(
                   {FlacBlock(Type::kStreamInfo, FlacStreamInfo(16000, 1, 16, 400), true)},
                   MonoFrames());
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat's parser weighs the first frames' headers, and takes a later one's facts.
        Case{"LaterFramesOfAnotherFile",
             [] {
               return FlacFile({InfoBlock(true)},
                               Join({MonoFrames(), FramesOf("flac/s16_44100_stereo.flac")}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // The parser weighs 10 headers: they must lie within the frames' first 256 KiB.
        Case{"FewerHeadersThanTheParserWeighsIn256KiB",
             [] {
               return FlacFile({InfoBlock(true)}, Join({MonoFrames(), Filler(300'000)}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"HeaderOfAnotherFileAcrossTheReadBlocks",
             [] {
               return FlacFile({InfoBlock(true)},
                               FramesAcrossReadBlocks(FramesOf("flac/s16_44100_stereo.flac")));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"DamagedFrameHeader",
             [] {
               Bytes frames = MonoFrames();
               frames[4] ^= 0x01;  // the frame number: the header's CRC no longer matches
               return FlacFile({InfoBlock(true)}, frames);
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"BytesThatAreNoFrame",
             [] { return FlacFile({InfoBlock(true)}, Text("TAG and more")); },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat's recognition skips only the first tag.
        Case{"BehindTwoId3v2Tags",
             [] {
               return Behind(Join({Id3v2Tag(3, Title(3)), Id3v2Tag(3, Title(3))}),
                             MonoFile({LastPadding()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // Its recognition counts a footer that its tag reader does not skip.
        Case{"BehindId3v23WithAFooterFlag",
             [] {
               return Behind(Id3v2Tag(3, Title(3), 0, kId3v2FooterFlag), MonoFile({LastPadding()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"BehindId3v24WithAFooterAndAnExtendedHeader",
             [] {
               return Behind(Id3v2Tag(4, Title(4), 0, kId3v2FooterFlag | kId3ExtendedHeader),
                             MonoFile({LastPadding()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // Its recognition reads 1 MiB at most: the stream lies beyond.
        Case{"BehindAnId3v2TagOfAMegabyte",
             [] { return Behind(Id3v2Tag(3, Title(3), 1 << 20), MonoFile({LastPadding()})); },
             VFW_E_UNKNOWN_FILE_TYPE}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A cover of 730 KB is passed by its header and the fields before its data, never read.
TEST(LargeCover, IsSkippedWithoutReadingIt) {
  const Bytes picture = FlacPicture("image/png", Png(730'000));
  MemorySource file(MonoFile({FlacBlock(Type::kPicture, picture), LastPadding()}));
  mp::ContainerLayout layout{};
  ASSERT_EQ(mp::ReadFlacLayout(file, layout), S_OK);
  // Past the picture's first block of read-ahead, up to its end.
  const std::uint64_t pictureBody = 4 + 4 + 34 + 4;
  const ByteRange unread{pictureBody + 8192, picture.size() - 8192};
  for (const ByteRange& read : file.Reads()) {
    EXPECT_TRUE(read.offset + read.count <= unread.offset ||
                read.offset >= unread.offset + unread.count)
        << "read of " << read.count << " bytes at " << read.offset;
  }
}

}  // namespace
}  // namespace tarvelo::test
