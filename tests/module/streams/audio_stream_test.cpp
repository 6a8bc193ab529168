/*
 * Checks which tag name and channel count an audio media type leaves in the record. A test builds
 * a WAVEFORMATEX block, wraps it with MediaTypeOf and passes it to DescribeAudio, then compares
 * the warnings and the record. The block stays in a named vector because the media type only
 * borrows its bytes. The parameterized cases describe once into a fresh record, while the two
 * later tests describe twice into one record to show what the second call keeps or replaces.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/module/streams/stream_test.h"

namespace tarvelo::test {
namespace {

struct AudioCase {
  const char* label;
  std::uint16_t tag;
  std::uint16_t channels;
  // The name must follow the tag alone: tag 0x0001 gives "PCM" even with an MPEG-1 audio subtype.
  GUID subtype;
  const char* name;
};

using AudioStreamDescribes = StreamTestWithParam<AudioCase>;

TEST_P(AudioStreamDescribes, TheTagNameAndChannelCount) {
  std::vector<BYTE> block = WaveBlock(GetParam().tag, GetParam().channels);
  DescribeAudio(MediaTypeOf(FORMAT_WaveFormatEx, GetParam().subtype, block));
  ExpectNoWarning();
  ExpectAudioFacts(record_, {true, GetParam().channels, GetParam().name});
  ExpectVideoFacts(record_, kNoVideo);
}

// The row with 65535 channels shows that the 16-bit count is widened as unsigned; read as signed
// it would become -1, the value of a record without audio. Zero channels is accepted as well.
INSTANTIATE_TEST_SUITE_P(
    Tags, AudioStreamDescribes,
    testing::Values(AudioCase{"Pcm", 0x0001, 2, MEDIASUBTYPE_PCM, "PCM"},
                    AudioCase{"PcmWhateverSubtype", 0x0001, 2, MEDIASUBTYPE_MPEG1Audio, "PCM"},
                    AudioCase{"Tag0000", 0x0000, 1, GUID_NULL, "UNKNOWN"},
                    AudioCase{"Tag0004", 0x0004, 1, GUID_NULL, "UNKNOWN"},
                    AudioCase{"Tag0160", 0x0160, 2, GUID_NULL, "UNKNOWN"},
                    AudioCase{"Tag0201", 0x0201, 2, GUID_NULL, "UNKNOWN"},
                    AudioCase{"TagFFFE", 0xFFFE, 6, GUID_NULL, "UNKNOWN"},
                    AudioCase{"Tag0161", 0x0161, 2, GUID_NULL, "WMAUDIO"},
                    AudioCase{"Tag0162", 0x0162, 2, GUID_NULL, "WMAUDIO"},
                    AudioCase{"NoChannels", 0x0001, 0, MEDIASUBTYPE_PCM, "PCM"},
                    AudioCase{"MostChannels", 0x0001, 65535, MEDIASUBTYPE_PCM, "PCM"}),
    [](const testing::TestParamInfo<AudioCase>& info) { return std::string(info.param.label); });

using AudioStream = StreamTest;

TEST_F(AudioStream, KeepsTheDescribedStreamWhenALaterTypeIsRejected) {
  std::vector<BYTE> mp3 = WaveBlock(0x0055, 6);
  DescribeAudio(MediaTypeOf(FORMAT_WaveFormatEx, GUID_NULL, mp3));
  std::vector<BYTE> pcm = WaveBlock(0x0001, 2);
  // The block is a whole PCM header, so only the video format type can cause the rejection.
  DescribeAudio(MediaTypeOf(FORMAT_VideoInfo, MEDIASUBTYPE_PCM, pcm));
  ExpectOneWarning(kInvalidAudioTypeId, kInvalidAudioTypeMessage);
  ExpectAudioFacts(record_, {true, 6, "MPEGLAYER3"});
}

TEST_F(AudioStream, ReplacesALongerNameWhole) {
  std::vector<BYTE> longest = WaveBlock(0x1500, 6);
  DescribeAudio(MediaTypeOf(FORMAT_WaveFormatEx, GUID_NULL, longest));
  std::vector<BYTE> pcm = WaveBlock(0x0001, 1);
  DescribeAudio(MediaTypeOf(FORMAT_WaveFormatEx, MEDIASUBTYPE_PCM, pcm));
  ExpectNoWarning();
  // The name check wants zero bytes up to the end of the field, so letters left over from the
  // earlier name would fail here.
  ExpectAudioFacts(record_, {true, 1, "PCM"});
}

}  // namespace
}  // namespace tarvelo::test
