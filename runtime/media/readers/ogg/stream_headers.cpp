// Reads the header packets of each logical stream in the order of the pages.
#include "runtime/media/readers/ogg/stream_headers.h"

#include <algorithm>

#include "runtime/media/readers/ogg/ogg_limits.h"

namespace mediaplatform::ogg {
namespace {

// The flags that libavformat's recognition of the file allows on its first page.
constexpr std::uint8_t kKnownFlags = kContinuedPacket | kFirstPage | kLastPage;

// Opens the stream of a page whose serial number is new, if libavformat would make one: only
// before any stream has a page past its first (later, a new serial replaces a stream), and only
// on a first page that starts with a codec's magic.
std::optional<LogicalStream> NewStream(const std::vector<LogicalStream>& streams,
                                       const OggPage& page) {
  if (streams.size() == kMaxStreams || !(page.flags & kFirstPage) ||
      std::ranges::any_of(streams, &LogicalStream::gotData))
    return std::nullopt;
  std::optional<CodecHeaders> codec = CodecOfFirstPacket(page.body);
  if (!codec) return std::nullopt;
  return LogicalStream{.serial = page.serial,
                       .codec = std::move(*codec),
                       .packets = {},
                       .gotData = false,
                       .startGranule = std::nullopt,
                       .lastHeaderPage = 0};
}

// Hands a fisbone's start to the stream it names, which keeps the first one.
void TakeFisbone(std::vector<LogicalStream>& streams, std::span<const BYTE> packet) {
  const std::optional<Fisbone> bone = FisboneOf(packet);
  if (!bone) return;
  LogicalStream* target = FindStream(streams, bone->serial);
  if (target && !target->startGranule && bone->startGranule != kNoGranule)
    target->startGranule = bone->startGranule;
}

// Whether every stream's headers are whole and lie before the data: libavformat reads the
// packets again from the data's page, as data, and a packet that a stream holds unfinished
// would move that page back.
bool HeadersEndBefore(const StreamHeaders& headers, const LogicalStream& dataStream) {
  return std::ranges::all_of(headers.streams, [&](const LogicalStream& stream) {
    return stream.Whole() && stream.lastHeaderPage < headers.dataOffset &&
           (&stream == &dataStream || !stream.packets.Holding());
  });
}

}  // namespace

LogicalStream* FindStream(std::vector<LogicalStream>& streams, std::uint32_t serial) {
  const auto found = std::ranges::find(streams, serial, &LogicalStream::serial);
  return found == streams.end() ? nullptr : &*found;
}

std::optional<OggPage> ReadPage(ElementReader& reader, const Element& element,
                                std::vector<BYTE>& bytes, CheckedPages& checked) {
  bytes.resize(static_cast<std::size_t>(element.end - element.begin));
  if (!reader.Read(element.begin, bytes)) return std::nullopt;
  return checked.Parse(bytes, element.begin);
}

std::optional<StreamHeaders> ReadStreamHeaders(ElementReader& reader) {
  StreamHeaders headers;
  PageWalk walk(reader, kPageFormat, 0, reader.Size());
  std::vector<BYTE> bytes;
  Element element;
  while (walk.Next(element) == Step::kElement) {
    const std::optional<OggPage> page = ReadPage(reader, element, bytes, headers.pages);
    if (!page || (element.begin == 0 && (page->flags & ~kKnownFlags))) return std::nullopt;
    LogicalStream* stream = FindStream(headers.streams, page->serial);
    if (!stream) {
      std::optional<LogicalStream> opened = NewStream(headers.streams, *page);
      if (!opened) return std::nullopt;
      stream = &headers.streams.emplace_back(std::move(*opened));
    }
    // A continued packet of which nothing was read, or the end of one that never comes.
    if (((page->flags & kContinuedPacket) != 0) != stream->packets.Holding()) return std::nullopt;
    stream->gotData = !(page->flags & kFirstPage);
    for (const Packet& packet : stream->packets.TakePage(*page, element.begin)) {
      const HeaderStep step = stream->TakeHeader(packet.bytes, page->flags);
      if (step == HeaderStep::kRefused) return std::nullopt;
      if (step == HeaderStep::kData) {
        headers.dataOffset = packet.beganAt;
        if (!HeadersEndBefore(headers, *stream)) return std::nullopt;
        return headers;
      }
      stream->lastHeaderPage = element.begin;
      if (std::holds_alternative<SkeletonStream>(stream->codec))
        TakeFisbone(headers.streams, packet.bytes);
    }
  }
  return std::nullopt;
}

}  // namespace mediaplatform::ogg
