// Musepack SV8 files built from the fixture's packets under a stream header written here: the
// duration is the header's samples less the silence at their beginning.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/id3v2_tag_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;

constexpr double kSecondsTolerance = 0.0001;
constexpr double kSamplesPerSecond = 44100;  // the fixture's

// The format's integers: 7 bits a byte, most significant first, the high bit set on all bytes
// but the last.
Bytes Mpc8Integer(std::uint64_t value) {
  Bytes bytes{static_cast<BYTE>(value & 0x7F)};
  for (value >>= 7; value != 0; value >>= 7)
    bytes.insert(bytes.begin(), static_cast<BYTE>(0x80 | (value & 0x7F)));
  return bytes;
}

// A packet: its key, its size (which counts the key and itself), its body.
Bytes Mpc8Packet(std::string_view key, const Bytes& body) {
  std::uint64_t size = key.size() + 1 + body.size();
  while (size != key.size() + Mpc8Integer(size).size() + body.size()) ++size;
  return Join({Text(key), Mpc8Integer(size), body});
}

struct MusepackCase {
  const char* testName;
  bool tagged;  // an ID3v2 tag before "MPCK"
  std::uint64_t samples;
  std::uint64_t silence;
  double seconds;
};

void PrintTo(const MusepackCase& c, std::ostream* out) { *out << c.testName; }

// The fixture with its stream header in place of the one that mpcenc wrote (the first packet,
// of a one-byte size, whose last two bytes state the rate, bands, channels and frames a packet).
// The header keeps the fixture's checksum: libavformat reads it only to refuse one of 0.
Bytes Musepack(const MusepackCase& c) {
  const Bytes fixture = LoadFixture("avformat/tone.mpc");
  EXPECT_EQ(Bytes(fixture.begin(), fixture.begin() + 6), Text("MPCKSH"));
  const std::size_t headerEnd = 4 + fixture.at(6);
  const Bytes streamFacts(fixture.begin() + static_cast<std::ptrdiff_t>(headerEnd) - 2,
                          fixture.begin() + static_cast<std::ptrdiff_t>(headerEnd));
  const Bytes checksum(fixture.begin() + 7, fixture.begin() + 11);
  const Bytes header = Mpc8Packet("SH", Join({checksum, Bytes{8}, Mpc8Integer(c.samples),
                                              Mpc8Integer(c.silence), streamFacts}));
  const Bytes tag = c.tagged ? Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "tone"), 64) : Bytes{};
  return Join({tag, Text("MPCK"), header,
               Bytes(fixture.begin() + static_cast<std::ptrdiff_t>(headerEnd), fixture.end())});
}

class AvformatBuiltMusepack : public testing::TestWithParam<MusepackCase> {};

TEST_P(AvformatBuiltMusepack, IsTimedByItsStreamHeadersSamples) {
  const MusepackCase& c = GetParam();
  const ScratchFolder folder;
  const auto file = folder.Write("tone.mpc", Musepack(c));
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  EXPECT_EQ(layout.splitterName, u"MPC8 Splitter");
  ASSERT_TRUE(layout.duration.has_value());
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, c.seconds, kSecondsTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, AvformatBuiltMusepack,
    testing::Values(MusepackCase{"AsWritten", false, 14'112, 0, 14'112 / kSamplesPerSecond},
                    MusepackCase{"LessTheSilenceAtTheBeginning", false, 14'112, 1'000,
                                 13'112 / kSamplesPerSecond},
                    // More than a packet of 64 frames, of which libavformat counts one: 1.67 s.
                    MusepackCase{"OfMorePacketsThanWhole", false, 100'000, 0,
                                 100'000 / kSamplesPerSecond},
                    MusepackCase{"AfterAnId3v2Tag", true, 14'112, 112, 14'000 / kSamplesPerSecond}),
    [](const testing::TestParamInfo<MusepackCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
