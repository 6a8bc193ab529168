// Files whose headers libavformat refuses, or leaves without a stream's facts, give the status
// of what they are: a number that a demuxer hands on as its error says nothing of the file's
// access or of memory, and more streams than the reader makes is a file it does not support.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/avformat/open_status.h"
#include "runtime/media/readers/common/file_byte_source.h"
#include "tests/support/files/hostile_transport.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/box_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::FileByteSource;
using mediaplatform::avformat::kMaxStreams;
using mediaplatform::avformat::kTooManyStreams;

// An AIFF of one 16-bit channel at 8000 Hz whose COMM chunk states the frame count, and a
// few samples.
Bytes AiffStating(std::uint32_t frames) {
  const Bytes rate = Join({Be16(0x400B), Be16(0xFA00), Filler(6)});  // 8000 as an 80-bit float
  const Bytes comm = Join({Text("COMM"), Be32(18), Be16(1), Be32(frames), Be16(16), rate});
  const Bytes ssnd = Join({Text("SSND"), Be32(8 + 16), Filler(8), Filler(16)});
  const Bytes form = Join({Text("AIFF"), comm, ssnd});
  return Join({Text("FORM"), Be32(static_cast<std::uint32_t>(form.size())), form});
}

// An MP4 whose movie holds `tracks` tracks of 16-bit PCM.
Bytes Mp4OfTracks(int tracks) {
  Bytes movie = MovieHeader(8000, 1600);
  const Bytes track = Track("soun", SowtEntry(1, 8000));
  for (int i = 0; i < tracks; ++i) movie.insert(movie.end(), track.begin(), track.end());
  return Join({FileType(), Box("moov", movie)});
}

// A Matroska element: its ID's bytes, its size as an 8-byte number, its body.
Bytes Element(const Bytes& id, const Bytes& body) {
  return Join({id, Bytes{0x01, 0, 0, 0}, Be32(static_cast<std::uint32_t>(body.size())), body});
}

Bytes UnsignedElement(const Bytes& id, std::uint32_t value) { return Element(id, Be32(value)); }

// A Matroska file whose track list holds `tracks` tracks of 16-bit PCM, then an empty cluster.
Bytes MatroskaOfTracks(int tracks) {
  const Bytes header =
      Element({0x1A, 0x45, 0xDF, 0xA3},
              Join({Element({0x42, 0x82}, Text("matroska")), UnsignedElement({0x42, 0x87}, 2),
                    UnsignedElement({0x42, 0x85}, 2)}));
  Bytes entries;
  for (int i = 1; i <= tracks; ++i) {
    const auto number = static_cast<std::uint32_t>(i);
    const Bytes audio = Element(
        {0xE1}, Join({UnsignedElement({0x9F}, 1), Element({0xB5}, Be32(0x45FA0000)),  // 8000.0f
                      UnsignedElement({0x62, 0x64}, 16)}));
    const Bytes entry = Element(
        {0xAE}, Join({UnsignedElement({0xD7}, number), UnsignedElement({0x73, 0xC5}, number),
                      UnsignedElement({0x83}, 2), Element({0x86}, Text("A_PCM/INT/LIT")), audio}));
    entries.insert(entries.end(), entry.begin(), entry.end());
  }
  const Bytes info =
      Element({0x15, 0x49, 0xA9, 0x66}, UnsignedElement({0x2A, 0xD7, 0xB1}, 1000000));
  const Bytes trackList = Element({0x16, 0x54, 0xAE, 0x6B}, entries);
  const Bytes cluster = Element({0x1F, 0x43, 0xB6, 0x75}, UnsignedElement({0xE7}, 0));
  return Join({header, Element({0x18, 0x53, 0x80, 0x67}, Join({info, trackList, cluster}))});
}

struct HeaderCase {
  const char* testName;
  std::function<Bytes()> bytes;
  HRESULT status;
  std::size_t streams;  // on S_OK
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.testName; }

class AvformatHostileHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(AvformatHostileHeader, GivesTheStatusOfWhatTheFileIs) {
  const ScratchFolder folder;
  const auto file = folder.Write("hostile", GetParam().bytes());
  ContainerLayout layout{};
  EXPECT_EQ(ReadLayoutCleanly(file.string(), layout), GetParam().status);
  EXPECT_EQ(layout.streams.size(), GetParam().streams);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AvformatHostileHeader,
    testing::Values(
        // The frame count is handed on as the demuxer's error: 2^31, then -1 (EPERM), -2
        // (ENOENT), -12 (ENOMEM) and -13 (EACCES) as negative numbers.
        HeaderCase{"AiffOf2To31Frames", [] { return AiffStating(0x80000000); },
                   VFW_E_INVALID_FILE_FORMAT, 0},
        HeaderCase{"AiffFramesReadAsNotPermitted", [] { return AiffStating(0xFFFFFFFF); },
                   VFW_E_INVALID_FILE_FORMAT, 0},
        HeaderCase{"AiffFramesReadAsMissing", [] { return AiffStating(0xFFFFFFFE); },
                   VFW_E_INVALID_FILE_FORMAT, 0},
        HeaderCase{"AiffFramesReadAsNoMemory", [] { return AiffStating(0xFFFFFFF4); },
                   VFW_E_INVALID_FILE_FORMAT, 0},
        HeaderCase{"AiffFramesReadAsDenied", [] { return AiffStating(0xFFFFFFF3); },
                   VFW_E_INVALID_FILE_FORMAT, 0},
        HeaderCase{"AiffOfSomeFrames", [] { return AiffStating(8); }, S_OK, 1},
        HeaderCase{"Mp4OfTracksToTheCap", [] { return Mp4OfTracks(kMaxStreams); }, S_OK,
                   kMaxStreams},
        HeaderCase{"Mp4Of300Tracks", [] { return Mp4OfTracks(300); }, kTooManyStreams, 0},
        HeaderCase{"MatroskaOfTracksToTheCap", [] { return MatroskaOfTracks(kMaxStreams); }, S_OK,
                   kMaxStreams},
        HeaderCase{"MatroskaOfOneTrackBeyondTheCap",
                   [] { return MatroskaOfTracks(kMaxStreams + 1); }, kTooManyStreams, 0},
        // H.264 whose parameter sets never come: the analysis ends without the picture's size.
        HeaderCase{"TransportStreamOfVideoWithoutItsSize",
                   [] { return HostileTransportStream(1, 1, 64 << 10); }, VFW_E_INVALID_FILE_FORMAT,
                   0}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
