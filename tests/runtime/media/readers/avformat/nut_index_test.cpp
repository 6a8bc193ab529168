// NUT files built here: one PCM stream and an index at the end whose syncpoint list is long.
// The probe times the file by the largest time stamp that heads the index and reads no further
// into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "runtime/media/readers/avformat/duration.h"
#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/common/file_byte_source.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/guid_printer.h"

extern "C" {
#include <libavutil/crc.h>
#include <libavutil/log.h>
}

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::FileByteSource;
using mediaplatform::avformat::ContainerDuration;
using mediaplatform::avformat::InputFile;
using mediaplatform::avformat::OpenInputFile;

constexpr std::uint64_t kMainStartcode = 0x4E4D7A561F5F04ADULL;
constexpr std::uint64_t kStreamStartcode = 0x4E5311405BF2F9DBULL;
constexpr std::uint64_t kSyncpointStartcode = 0x4E4BE4ADEECA4569ULL;
constexpr std::uint64_t kIndexStartcode = 0x4E58DD672F23E64EULL;
constexpr std::uint64_t kLongestUncheckedPacket = 4096;
// More syncpoints than the demuxer's buffer holds: each one byte, as a distance of 16 bytes.
constexpr std::size_t kSyncpoints = 256 << 10;

// NUT's variable-length numbers: seven bits a byte, most significant first.
Bytes Number(std::uint64_t value) {
  Bytes bytes{static_cast<BYTE>(value & 0x7F)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<BYTE>(0x80 | (value & 0x7F)));
  return bytes;
}

// libavutil keeps this big-endian code's value in the order of its bytes in the file.
Bytes Checksum(const Bytes& bytes) {
  return Le32(av_crc(av_crc_get_table(AV_CRC_32_IEEE), 0, bytes.data(), bytes.size()));
}

// A packet: its startcode, the length of what follows it (with a checksum of the header for a
// long one), its body and the body's checksum.
Bytes Packet(std::uint64_t startcode, const Bytes& body) {
  const Bytes header = Join({Be64(startcode), Number(body.size() + 4)});
  const Bytes headerChecksum =
      body.size() + 4 > kLongestUncheckedPacket ? Checksum(header) : Bytes{};
  return Join({header, headerChecksum, body, Checksum(body)});
}

struct TimeBase {
  std::uint32_t num;
  std::uint32_t den;
};

// The main header of version 3 with one stream and one frame code for every byte.
Bytes MainHeader(const std::vector<TimeBase>& timeBases) {
  Bytes body = Join({Number(3), Number(1), Number(32768), Number(timeBases.size())});
  for (const TimeBase& base : timeBases) {
    body = Join({body, Number(base.num), Number(base.den)});
  }
  // Flags, six fields (pts delta 0, size multiplier 1, stream 0, size 0, no reserved bytes)
  // and a count of 255: every code but 'N'.
  body = Join({body, Number(0), Number(6), Number(0), Number(1), Number(0), Number(0), Number(0),
               Number(255)});
  return Packet(kMainStartcode, body);
}

// Mono 16-bit PCM at 8 kHz, in the first time base.
Bytes StreamHeader() {
  return Packet(kStreamStartcode, Join({Number(0), Number(1), Number(4), Text("PSD"), Bytes{16},
                                        Number(0), Number(0), Number(8000), Number(0), Number(0),
                                        Number(0), Number(8000), Number(1), Number(1)}));
}

// The index: the largest time stamp (coded with its time base's number), then the syncpoints,
// and what follows them ends early; the file's last twelve bytes give the index's distance from
// the end.
Bytes IndexAndTrailer(std::uint64_t codedStamp) {
  const Bytes index = Packet(
      kIndexStartcode, Join({Number(codedStamp), Number(kSyncpoints), Filler(kSyncpoints, 0x01)}));
  return Join({index, Be64(index.size() + 12), Filler(4)});
}

Bytes NutFile(const std::vector<TimeBase>& timeBases, std::uint64_t codedStamp) {
  const Bytes frame = Join({Be64(kSyncpointStartcode), Number(3), Number(0), Number(0), Filler(4)});
  return Join({Text("nut/multimedia container"), Bytes{0}, MainHeader(timeBases), StreamHeader(),
               frame, Filler(2048), IndexAndTrailer(codedStamp)});
}

struct IndexCase {
  const char* testName;
  std::vector<TimeBase> timeBases;
  std::uint64_t codedStamp;
  double seconds;
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.testName; }

class AvformatNutIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(AvformatNutIndex, TimesTheFileByTheIndexsHeadAlone) {
  const IndexCase& c = GetParam();
  const ScratchFolder folder;
  const Bytes bytes = NutFile(c.timeBases, c.codedStamp);
  const auto file = folder.Write("indexed.nut", bytes);
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.streams[0].majortype, MEDIATYPE_Audio);
  ASSERT_TRUE(layout.duration.has_value());
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, c.seconds, 1e-6);

  av_log_set_level(AV_LOG_QUIET);
  FileByteSource source;
  ASSERT_EQ(source.Open(file.string()), S_OK);
  InputFile input;
  ASSERT_EQ(OpenInputFile(source.Descriptor(), input), S_OK);
  EXPECT_TRUE(ContainerDuration(input).has_value());
  EXPECT_LT(input.reader.bytesRead, static_cast<std::int64_t>(kSyncpoints))
      << "the syncpoints of the index were read";
}

INSTANTIATE_TEST_SUITE_P(
    Indexed, AvformatNutIndex,
    testing::Values(
        // 24,000 samples at 8 kHz, in the first and only time base.
        IndexCase{"InItsOnlyTimeBase", {{1, 8000}}, 24'000 * 1, 3.0},
        // 90 ticks of 1/25 s, coded as 90 * 2 + 1 for the second of two time bases.
        IndexCase{"InTheTimeBaseItsRemainderNames", {{1, 8000}, {1, 25}}, 90 * 2 + 1, 3.6}),
    [](const testing::TestParamInfo<IndexCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
