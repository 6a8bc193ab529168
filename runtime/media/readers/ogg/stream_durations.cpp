// Finds the streams' last granule positions and their first data pages' starts.
#include "runtime/media/readers/ogg/stream_durations.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/ogg/ogg_limits.h"

namespace mediaplatform::ogg {
namespace {

// libavformat refuses an Opus page whose granule position passes this.
constexpr std::uint64_t kLargestOpusGranule = std::uint64_t{1} << 62;

// What the measurement learns of one stream.
struct StreamTime {
  std::optional<std::int64_t> fisboneStart;  // the start that a fisbone states
  std::optional<std::int64_t> last;          // the time stamp of its last granule position
  bool lastSeen = false;                     // a page at the file's end gave a granule position
  bool started = false;         // the reading of the first data packets reached the stream
  std::int64_t firstStamp = 0;  // the time stamp that libavformat takes off the duration
  bool saturates = false;       // Theora's reader takes it off saturating, only from more than 0
};

bool IsSkeleton(const LogicalStream& stream) {
  return std::holds_alternative<SkeletonStream>(stream.codec);
}

// The size of the page whose header starts bytes, as its segment table states it; none when the
// header is not all there.
std::optional<std::size_t> DeclaredPageSize(std::span<const BYTE> bytes) {
  if (bytes.size() < kPageLeadSize) return std::nullopt;
  const std::size_t header = kPageLeadSize + bytes[kPageLeadSize - 1];
  if (bytes.size() < header) return std::nullopt;
  std::size_t size = header;
  for (const BYTE segment : bytes.subspan(kPageLeadSize, header - kPageLeadSize)) size += segment;
  return size;
}

// Where the next capture pattern lies at or after from; none when there is none.
std::optional<std::size_t> NextCapture(std::span<const BYTE> bytes, std::size_t from) {
  constexpr std::string_view kCapture = "OggS";
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t at = text.find(kCapture, from);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

// What a page of the file's end does to libavformat's reading of it.
enum class EndPage {
  kTaken,    // it was taken for its stream
  kLast,     // the reading stops at it
  kRefused,  // libavformat reads it otherwise than this reader
};

// Takes a page of the file's end for the stream that libavformat would give it.
EndPage TakeEndPage(std::vector<LogicalStream>& streams, std::vector<std::uint32_t>& serials,
                    std::vector<StreamTime>& times, const OggPage& page) {
  auto found = std::ranges::find(serials, page.serial);
  if (found == serials.end()) {
    // A chained stream replaces the one before it, of the same codec, in a file of one stream.
    if (streams.size() != 1 || !std::ranges::any_of(streams, &LogicalStream::gotData) ||
        !StartsWithMagicOf(streams[0].codec, page.body))
      return EndPage::kLast;
    serials[0] = page.serial;
    found = serials.begin();
  }
  const auto index = static_cast<std::size_t>(found - serials.begin());
  LogicalStream& stream = streams[index];
  stream.gotData = !(page.flags & kFirstPage);
  if (page.granule == kNoGranule || page.granule == 0) return EndPage::kTaken;
  // A Skeleton stream timed by its pages is not one that this reader times.
  if (IsSkeleton(stream)) return EndPage::kRefused;
  times[index].lastSeen = true;
  times[index].last = stream.StampOf(page.granule);
  return EndPage::kTaken;
}

// Reads the last kMaxPageSize bytes of the file for the pages there, as libavformat does: from
// the first capture pattern on, past any that starts no sound page, then page after page.
bool ReadEndPages(ElementReader& reader, std::vector<LogicalStream>& streams, CheckedPages& checked,
                  std::vector<StreamTime>& times) {
  const std::uint64_t size = reader.Size();
  const std::uint64_t begin = size > kMaxPageSize ? size - kMaxPageSize : 0;
  std::vector<BYTE> end(static_cast<std::size_t>(size - begin));
  if (!reader.Read(begin, end)) return false;
  std::vector<std::uint32_t> serials;
  for (const LogicalStream& stream : streams) serials.push_back(stream.serial);
  bool paged = false;
  std::size_t at = 0;
  for (;;) {
    // Bytes after a page that start no other make libavformat search again from inside the
    // page before; fewer than a capture pattern's end its reading.
    if (paged && end.size() - at >= 4 && !StartsWithCapture(std::span<const BYTE>(end).subspan(at)))
      return false;
    const std::optional<std::size_t> capture = NextCapture(end, at);
    if (!capture) return true;
    const std::span<const BYTE> rest = std::span<const BYTE>(end).subspan(*capture);
    const std::optional<std::size_t> pageSize = DeclaredPageSize(rest);
    if (!pageSize || *pageSize > rest.size()) return true;
    const std::optional<OggPage> page = checked.Parse(rest.first(*pageSize), begin + *capture);
    if (!page) {
      if (paged) return false;
      at = *capture + 4;
      continue;
    }
    const EndPage taken = TakeEndPage(streams, serials, times, *page);
    if (taken != EndPage::kTaken) return taken == EndPage::kLast;
    paged = true;
    at = *capture + *pageSize;
  }
}

std::size_t PacketsEndingOn(const OggPage& page) {
  return static_cast<std::size_t>(
      std::ranges::count_if(page.segments, [](BYTE segment) { return segment < 255; }));
}

// What libavformat takes off a stream's duration at its first data packet, which ends on the
// page with the later packets: the time stamp that its codec's reader gives the packet (from the
// page's granule position, less the packets that end on the page), as far as this reader
// follows it; false when it does not.
bool TakeFirstPacket(const LogicalStream& stream, const OggPage& page,
                     std::span<const std::span<const BYTE>> packets, StreamTime& time) {
  time.started = true;
  // Opus sets a start of its own, which leaves the duration as it is; FLAC's stamp is 0.
  if (std::holds_alternative<OpusStream>(stream.codec) ||
      std::holds_alternative<FlacStream>(stream.codec))
    return true;
  if (page.granule == kNoGranule) return false;
  if (const auto* speex = std::get_if<SpeexStream>(&stream.codec)) {
    if (page.granule == 0) return true;
    // libavformat multiplies in 32 bits, which a frame size of its header's choosing passes.
    const auto samples = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        speex->PacketSamples() * static_cast<std::int64_t>(PacketsEndingOn(page))));
    time.firstStamp =
        static_cast<std::int64_t>(page.granule - static_cast<std::uint64_t>(std::int64_t{samples}));
    return true;
  }
  // Neither the Vorbis nor the Theora reader times the packets of a last page.
  if (page.flags & kLastPage) return true;
  if (const auto* vorbis = std::get_if<VorbisStream>(&stream.codec)) {
    if (static_cast<std::int64_t>(page.granule) < 0) return false;
    const std::optional<std::int64_t> samples = vorbis->PageSamples(packets);
    if (!samples) return false;
    if (page.granule == 0 && *samples != 0) return true;
    time.firstStamp = std::max<std::int64_t>(
        static_cast<std::int64_t>(page.granule - static_cast<std::uint64_t>(*samples)), 0);
    return true;
  }
  const std::optional<std::int64_t> frame = stream.StampOf(page.granule);
  if (!frame) return false;
  time.firstStamp = *frame - static_cast<std::int64_t>(packets.size());  // at most 255 packets
  time.saturates = true;
  return true;
}

// Reads the data packets from the data's offset, as libavformat does after reading the end,
// until each stream timed there that had no start has its first packet's time stamp, or until
// as many streams as those had their first packet; false when libavformat would read them
// otherwise.
bool ReadFirstDataPackets(ElementReader& reader, StreamHeaders& headers,
                          std::vector<StreamTime>& times) {
  auto left = std::ranges::count_if(
      times, [](const StreamTime& time) { return time.lastSeen && !time.fisboneStart; });
  if (left == 0) return true;
  for (LogicalStream& stream : headers.streams) stream.packets.Drop();
  PageWalk walk(reader, kPageFormat, headers.dataOffset, reader.Size());
  std::vector<BYTE> bytes;
  Element element;
  while (left > 0) {
    if (walk.Next(element) != Step::kElement) return false;
    const std::optional<OggPage> page = ReadPage(reader, element, bytes, headers.pages);
    if (!page) return false;
    LogicalStream* stream = FindStream(headers.streams, page->serial);
    if (!stream) return false;
    StreamTime& time = times[static_cast<std::size_t>(stream - headers.streams.data())];
    const std::vector<Packet> packets = stream->packets.TakePage(*page, element.begin);
    for (std::size_t i = 0; i < packets.size() && left > 0; ++i) {
      const std::span<const BYTE> packet = packets[i].bytes;
      if (IsSkeleton(*stream)) {
        if (stream->TakeHeader(packet, page->flags) == HeaderStep::kRefused) return false;
        continue;
      }
      if (std::holds_alternative<OpusStream>(stream->codec) &&
          (packet.empty() || page->granule > kLargestOpusGranule))
        return false;
      if (time.started || !time.lastSeen) continue;
      std::vector<std::span<const BYTE>> rest;
      for (std::size_t j = i; j < packets.size(); ++j) rest.emplace_back(packets[j].bytes);
      if (!TakeFirstPacket(*stream, *page, rest, time)) return false;
      --left;
    }
  }
  return true;
}

// The stream's duration in its time base, as libavformat leaves it.
std::optional<std::int64_t> StreamDuration(const StreamTime& time) {
  if (!time.last) return std::nullopt;
  const std::int64_t last = *time.last;
  if (time.fisboneStart) return CheckedSubtract(last, *time.fisboneStart);
  if (!time.started) return last;
  if (!time.saturates) return CheckedSubtract(last, time.firstStamp);
  if (last <= 0) return last;
  return CheckedSubtract(last, time.firstStamp)
      .value_or(time.firstStamp < 0 ? std::numeric_limits<std::int64_t>::max()
                                    : std::numeric_limits<std::int64_t>::min());
}

}  // namespace

std::optional<REFERENCE_TIME> MeasureDuration(ElementReader& reader, StreamHeaders& headers) {
  std::vector<StreamTime> times(headers.streams.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    const LogicalStream& stream = headers.streams[i];
    if (stream.startGranule) times[i].fisboneStart = stream.StampOf(*stream.startGranule);
  }
  if (!ReadEndPages(reader, headers.streams, headers.pages, times)) return std::nullopt;
  if (!ReadFirstDataPackets(reader, headers, times)) return std::nullopt;

  std::optional<REFERENCE_TIME> longest;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!times[i].lastSeen) continue;
    const std::optional<std::int64_t> duration = StreamDuration(times[i]);
    if (!duration) return std::nullopt;
    if (*duration < 0) continue;
    const TimeBase base = headers.streams[i].Base();
    const std::optional<REFERENCE_TIME> own =
        ReferenceTimeRoundedToNearest(*duration, base.num, base.den);
    if (own && (!longest || *own > *longest)) longest = own;
  }
  return longest;
}

}  // namespace mediaplatform::ogg
