// Reads the head of a NUT file's index and the time bases that its time stamps count in.
#include "runtime/media/readers/avformat/nut_index.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kNutDemuxer = "nut";
// The identification string that opens the file, with its terminating zero.
constexpr std::string_view kFileId{"nut/multimedia container", 25};
constexpr std::uint64_t kMainStartcode = 0x4E4D7A561F5F04ADULL;
constexpr std::uint64_t kIndexStartcode = 0x4E58DD672F23E64EULL;
// A packet longer than this carries a checksum of its header after its length.
constexpr std::uint64_t kLongestUncheckedPacket = 4096;
// The index's distance from the end of the file and the index's checksum close the file.
constexpr int kTrailerBytes = 12;
// Enough for the main header's fields up to its time bases, for as many as a real file has.
constexpr int kMainHeadBytes = 512;
// The index's startcode, its length and its checksum, and its largest time stamp.
constexpr int kIndexHeadBytes = 8 + 10 + 4 + 10;
// A number of NUT's variable length takes at most ten bytes for 64 bits.
constexpr int kLongestNumber = 10;

// Reads NUT's variable-length numbers: seven bits a byte, most significant first, the top bit
// set on every byte but the last.
std::optional<std::uint64_t> Number(ByteCursor& cursor) {
  std::uint64_t value = 0;
  for (int i = 0; i < kLongestNumber; ++i) {
    const std::uint8_t byte = cursor.U8();
    if (!cursor.Ok()) return std::nullopt;
    value = value << 7 | (byte & 0x7F);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

// Skips a packet's length and, where it has one, the checksum of its header.
bool SkipPacketHeader(ByteCursor& cursor) {
  const auto length = Number(cursor);
  if (!length) return false;
  if (*length > kLongestUncheckedPacket) cursor.Skip(4);
  return cursor.Ok();
}

// Reads up to `count` bytes at `at`; returns what it read.
std::vector<BYTE> ReadAt(AVIOContext& io, std::int64_t at, int count) {
  std::vector<BYTE> bytes(static_cast<std::size_t>(count));
  if (at < 0 || avio_seek(&io, at, SEEK_SET) < 0) return {};
  const int got = avio_read(&io, bytes.data(), count);
  bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
  return bytes;
}

// Returns the time bases of the main header that follows the identification string.
std::optional<std::vector<AVRational>> MainTimeBases(AVIOContext& io) {
  const std::vector<BYTE> head = ReadAt(io, 0, kMainHeadBytes);
  ByteCursor cursor(head);
  const auto id = cursor.Take(kFileId.size());
  if (!cursor.Ok() ||
      std::string_view(reinterpret_cast<const char*>(id.data()), id.size()) != kFileId)
    return std::nullopt;
  if (cursor.Be64() != kMainStartcode || !SkipPacketHeader(cursor)) return std::nullopt;
  const auto version = Number(cursor);
  if (!version || (*version > 3 && !Number(cursor))) return std::nullopt;
  const auto streams = Number(cursor);
  const auto maxDistance = Number(cursor);
  const auto count = Number(cursor);
  if (!streams || !maxDistance || !count || *count == 0 || *count > cursor.Remaining())
    return std::nullopt;
  std::vector<AVRational> timeBases;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto num = Number(cursor);
    const auto den = Number(cursor);
    if (!num || !den || *num == 0 || *den == 0 || *num >= (1u << 31) || *den >= (1u << 31))
      return std::nullopt;
    timeBases.push_back({static_cast<int>(*num), static_cast<int>(*den)});
  }
  return timeBases;
}

// Returns the largest time stamp that the index states, coded with its time base's number.
std::optional<std::uint64_t> IndexLargestStamp(AVIOContext& io, std::int64_t fileSize) {
  const std::vector<BYTE> trailer = ReadAt(io, fileSize - kTrailerBytes, kTrailerBytes);
  ByteCursor trailerCursor(trailer);
  const std::uint64_t distance = trailerCursor.Be64();
  if (!trailerCursor.Ok() || distance < kTrailerBytes ||
      distance > static_cast<std::uint64_t>(fileSize))
    return std::nullopt;
  const std::vector<BYTE> head =
      ReadAt(io, fileSize - static_cast<std::int64_t>(distance), kIndexHeadBytes);
  ByteCursor cursor(head);
  if (cursor.Be64() != kIndexStartcode || !SkipPacketHeader(cursor)) return std::nullopt;
  return Number(cursor);
}

}  // namespace

bool IsNut(const AVInputFormat& container) {
  return std::string_view(container.name) == kNutDemuxer;
}

std::optional<std::int64_t> NutIndexDuration(AVIOContext& io, std::int64_t fileSize) {
  if (fileSize <= kTrailerBytes) return std::nullopt;
  const std::int64_t position = avio_tell(&io);
  const auto timeBases = MainTimeBases(io);
  const auto stamp = timeBases ? IndexLargestStamp(io, fileSize) : std::nullopt;
  avio_seek(&io, position, SEEK_SET);
  if (!stamp) return std::nullopt;
  // As the demuxer reads it: the stamp counts in the time base whose number its remainder is.
  const std::uint64_t count = timeBases->size();
  return av_rescale_q(static_cast<std::int64_t>(*stamp / count), (*timeBases)[*stamp % count],
                      AV_TIME_BASE_Q);
}

}  // namespace mediaplatform::avformat
