// Reads the layout of an AVI file.
#include "runtime/media/readers/riff/avi_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/byte_window.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/riff/avi_stream_list.h"
#include "runtime/media/readers/riff/chunk_format.h"
#include "runtime/media/readers/riff/riff_list.h"
#include "runtime/media/readers/riff/video_media_type.h"

namespace mediaplatform::riff {
namespace {

// Streams an AVI can address: its chunk codes number them with two digits.
constexpr std::size_t kMaxStreams = 100;
constexpr std::size_t kMainHeaderSize = 56;
constexpr std::uint32_t kMicrosecondsPerSecond = 1'000'000;
// Largest header list read into memory with one read. Real ones hold a few KiB, a reserved
// super index included; a larger one, most likely damage, is walked in the file chunk by chunk.
constexpr std::uint64_t kMaxHeldHeaderList = 1 << 20;
// The chunks of the movie list searched for the first chunk of a stream under an MPEG-1 code,
// and the bytes read of it: a sequence header with both quantiser matrices, and the start of
// the extension that follows it.
constexpr int kMaxMovieChunks = 64;
constexpr std::size_t kFirstBytes = 256;

// Returns the avih's frame time over its frame count; none when the chunk is short or says 0.
std::optional<REFERENCE_TIME> MainHeaderDuration(ElementReader& file, const Element& chunk) {
  std::array<BYTE, kMainHeaderSize> bytes;
  if (!file.ReadPrefix(chunk, bytes)) return std::nullopt;
  ByteCursor fields(bytes);
  const std::uint32_t microSecPerFrame = fields.Le32();
  fields.Skip(3 * sizeof(DWORD));  // dwMaxBytesPerSec, dwPaddingGranularity, dwFlags
  const std::uint32_t totalFrames = fields.Le32();
  // Two 32-bit fields: their product always fits 64 bits.
  const std::uint64_t microseconds = std::uint64_t{microSecPerFrame} * totalFrames;
  if (microseconds == 0) return std::nullopt;
  return ReferenceTimeRoundedDown(microseconds, kMicrosecondsPerSecond);
}

// The layout of the header list and, for each of its streams, its number in the list, which
// the codes of its chunks in the movie list carry.
struct HeaderStreams {
  ContainerLayout layout;
  std::vector<std::size_t> numbers;
};

// Fills the layout from the children of the hdrl list, kept within end; a damaged child ends
// the list, and the streams before it stay.
HRESULT ReadHeaderList(ElementReader& file, const ChunkFormat& chunks, const Element& list,
                       std::uint64_t end, HeaderStreams& found) {
  std::optional<REFERENCE_TIME> mainDuration;
  std::optional<REFERENCE_TIME> longestStream;
  std::vector<StreamLayout> streams;
  std::vector<std::size_t> numbers;
  std::vector<BYTE> strf;
  std::size_t number = 0;
  ChunkWalk walk = ListWalk(file, chunks, list, end);
  for (Element chunk; walk.Next(chunk) == Step::kElement;) {
    if (chunk.type == Fourcc("avih")) {
      mainDuration = MainHeaderDuration(file, chunk);
    } else if (chunk.type == Fourcc("LIST") && streams.size() < kMaxStreams &&
               ReadListType(file, chunk) == Fourcc("strl")) {
      std::optional<AviStream> stream = ReadStreamList(file, chunks, chunk, strf);
      ++number;
      if (!stream) continue;
      if (stream->duration) longestStream = std::max(longestStream.value_or(0), *stream->duration);
      streams.push_back(std::move(stream->layout));
      numbers.push_back(number - 1);
    }
  }
  if (streams.empty()) return VFW_E_INVALID_FILE_FORMAT;
  found.layout = {.containerSubtype = MEDIASUBTYPE_Avi,
                  .splitterName = u"AVI Splitter",
                  .streams = std::move(streams),
                  .duration = longestStream ? longestStream : mainDuration};
  found.numbers = std::move(numbers);
  return S_OK;
}

// Reads the children of the hdrl list, kept within end, into memory with one read and fills the
// layout from them there, within what remains of the budget; a failing read leaves nothing
// usable.
HRESULT ReadHeldHeaderList(ByteSource& bytes, ElementReader& file, ReadBudget& budget,
                           const ChunkFormat& chunks, const Element& list, std::uint64_t end,
                           HeaderStreams& found) {
  const std::uint64_t begin = list.body + kListTypeSize;
  const std::uint64_t childrenEnd = std::min(list.end, end);
  if (childrenEnd > begin + kMaxHeldHeaderList)
    return ReadHeaderList(file, chunks, list, end, found);
  ByteWindow held;
  if (!held.Load(bytes, begin, childrenEnd)) return VFW_E_INVALID_FILE_FORMAT;
  ElementReader heldFile(held, budget);
  return ReadHeaderList(heldFile, chunks, list, end, found);
}

// Returns the number of the stream that a chunk's code names by its first two characters, two
// decimal digits; none for a code of another form.
std::optional<std::size_t> StreamOfChunk(std::uint32_t code) {
  const auto digit = [&](int at) -> std::optional<std::size_t> {
    const auto character = static_cast<char>((code >> (8 * at)) & 0xFF);
    if (character < '0' || character > '9') return std::nullopt;
    return static_cast<std::size_t>(character - '0');
  };
  const std::optional<std::size_t> tens = digit(0);
  const std::optional<std::size_t> ones = digit(1);
  if (!tens || !ones) return std::nullopt;
  return *tens * 10 + *ones;
}

// The search of the movie list for the first chunk of each stream under an MPEG-1 code whose
// header did not show what it is.
struct FirstChunkSearch {
  ElementReader& file;
  const ChunkFormat& chunks;
  std::uint64_t end;
  HeaderStreams& found;
  std::vector<std::size_t> waiting;  // indexes into the layout's streams
  int chunksLeft = kMaxMovieChunks;
};

// Returns the streams under an MPEG-1 code, whose first chunk may say that they are MPEG-2.
std::vector<std::size_t> CodedMpeg1Streams(const ContainerLayout& layout) {
  std::vector<std::size_t> streams;
  for (std::size_t i = 0; i < layout.streams.size(); ++i) {
    if (IsCodedMpeg1Video(layout.streams[i])) streams.push_back(i);
  }
  return streams;
}

// Reads the first bytes of the first chunk of each waiting stream among the list's chunks, and
// of a `rec ` list's in the movie list. Damage only ends the search: the header has given the
// layout.
void SearchFirstChunks(FirstChunkSearch& search, const Element& list, bool insideRecord) {
  ChunkWalk walk = ListWalk(search.file, search.chunks, list, search.end);
  for (Element chunk;
       !search.waiting.empty() && search.chunksLeft > 0 && walk.Next(chunk) == Step::kElement;) {
    --search.chunksLeft;
    if (chunk.type == Fourcc("LIST")) {
      if (!insideRecord && ReadListType(search.file, chunk) == Fourcc("rec "))
        SearchFirstChunks(search, chunk, true);
      continue;
    }
    const std::optional<std::size_t> number = StreamOfChunk(chunk.type);
    const auto stream = std::ranges::find_if(
        search.waiting, [&](std::size_t i) { return number == search.found.numbers[i]; });
    if (stream == search.waiting.end()) continue;
    std::array<BYTE, kFirstBytes> first;
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.Size(), kFirstBytes));
    const std::span<BYTE> bytes = std::span(first).first(size);
    if (search.file.ReadPrefix(chunk, bytes))
      TakeTheCodeOfItsFirstBytes(search.found.layout.streams[*stream], bytes);
    search.waiting.erase(stream);
  }
}

}  // namespace

HRESULT ReadAviLayout(ByteSource& bytes, ReadBudget& budget, std::uint64_t begin, std::uint64_t end,
                      ContainerLayout& layout) {
  // An AVI keeps no ds64 chunk: every size is its header's.
  const ChunkFormat chunks;
  ElementReader file(bytes, budget);
  ChunkWalk walk(file, chunks, begin, end);
  std::optional<HeaderStreams> found;
  std::vector<std::size_t> waiting;
  for (Element chunk;;) {
    const Step step = walk.Next(chunk);
    if (step != Step::kElement && step != Step::kOverrun) break;
    if (chunk.type != Fourcc("LIST")) continue;
    const std::optional<std::uint32_t> type = ReadListType(file, chunk);
    // A header list cut short by the end of the file still gives the streams it holds whole.
    if (type == Fourcc("hdrl") && !found) {
      found.emplace();
      if (HRESULT hr = ReadHeldHeaderList(bytes, file, budget, chunks, chunk, end, *found);
          FAILED(hr))
        return hr;
      waiting = CodedMpeg1Streams(found->layout);
      if (waiting.empty()) break;
      continue;
    }
    if (type != Fourcc("movi")) continue;
    // The data comes after the header, never before it.
    if (found) {
      FirstChunkSearch search{.file = file,
                              .chunks = chunks,
                              .end = end,
                              .found = *found,
                              .waiting = std::move(waiting)};
      SearchFirstChunks(search, chunk, false);
    }
    break;
  }
  if (!found) return VFW_E_INVALID_FILE_FORMAT;
  layout = std::move(found->layout);
  return S_OK;
}

}  // namespace mediaplatform::riff
