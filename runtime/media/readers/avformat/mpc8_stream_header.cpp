// Walks the packets of a Musepack SV8 file: after "MPCK", each a two-letter key and a size in
// the format's variable-length integers (7 bits a byte, the high bit set on all but the last),
// that counts the key and the size too.
#include "runtime/media/readers/avformat/mpc8_stream_header.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/media_api.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/id3v2_tag.h"

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kMusepack8Demuxer = "mpc8";
constexpr std::uint32_t kMagic = Fourcc("MPCK");  // its characters in the file's order
constexpr unsigned kStreamHeaderKey = 'S' | 'H' << 8;
constexpr int kStreamVersion = 8;
constexpr int kCrcBytes = 4;
// How many ID3v2 tags, and packets before the stream header, are passed over: writers put the
// header first.
constexpr int kMostTags = 4;
constexpr int kMostPackets = 16;
// A variable-length integer of more bytes holds more than 63 bits.
constexpr int kMostIntegerBytes = 9;

// Reads a variable-length integer; none when it runs past the end of the file or 63 bits.
std::optional<std::uint64_t> ReadInteger(AVIOContext& io) {
  std::uint64_t value = 0;
  for (int i = 0; i < kMostIntegerBytes; ++i) {
    const int byte = avio_r8(&io);
    if (avio_feof(&io)) return std::nullopt;
    value = value << 7 | static_cast<std::uint64_t>(byte & 0x7F);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

// Returns where "MPCK" should stand: after the ID3v2 tags at the start of the file.
std::optional<std::int64_t> AfterTags(AVIOContext& io) {
  std::int64_t at = 0;
  for (int tag = 0; tag < kMostTags; ++tag) {
    std::array<BYTE, kId3v2HeaderSize> head{};
    if (avio_seek(&io, at, SEEK_SET) < 0) return std::nullopt;
    if (avio_read(&io, head.data(), static_cast<int>(head.size())) != static_cast<int>(head.size()))
      return at;
    const std::optional<std::uint64_t> size = Id3v2TagSize(head);
    if (!size) return at;
    const std::optional<std::int64_t> next =
        CheckedAdd<std::int64_t>(at, static_cast<std::int64_t>(*size));  // a size of 28 bits
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

}  // namespace

bool IsMusepack8(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kMusepack8Demuxer && format.nb_streams == 1;
}

std::optional<std::uint64_t> Mpc8PlayedSamples(AVIOContext& io) {
  const std::optional<std::int64_t> start = AfterTags(io);
  if (!start || avio_seek(&io, *start, SEEK_SET) < 0 || avio_rl32(&io) != kMagic)
    return std::nullopt;
  for (int packet = 0; packet < kMostPackets; ++packet) {
    const std::int64_t at = avio_tell(&io);
    const unsigned key = avio_rl16(&io);
    const std::optional<std::uint64_t> size = ReadInteger(io);
    if (!size || avio_feof(&io)) return std::nullopt;
    if (key == kStreamHeaderKey) {
      avio_skip(&io, kCrcBytes);
      if (avio_r8(&io) != kStreamVersion) return std::nullopt;
      const std::optional<std::uint64_t> samples = ReadInteger(io);
      const std::optional<std::uint64_t> silence = samples ? ReadInteger(io) : std::nullopt;
      if (!silence || *silence > *samples) return std::nullopt;
      return *samples - *silence;
    }
    // A size of no more than its key and itself would not move on.
    const std::optional<std::int64_t> next =
        *size <= static_cast<std::uint64_t>(INT64_MAX)
            ? CheckedAdd<std::int64_t>(at, static_cast<std::int64_t>(*size))
            : std::nullopt;
    if (!next || *next <= avio_tell(&io) || avio_seek(&io, *next, SEEK_SET) < 0)
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace mediaplatform::avformat
