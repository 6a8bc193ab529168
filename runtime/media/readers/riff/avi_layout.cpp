// Reads the layout of an AVI file.
#include "runtime/media/readers/riff/avi_layout.h"

#include <algorithm>
#include <array>
#include <optional>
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

namespace mediaplatform::riff {
namespace {

// Streams an AVI can address: its chunk codes number them with two digits.
constexpr std::size_t kMaxStreams = 100;
constexpr std::size_t kMainHeaderSize = 56;
constexpr std::uint32_t kMicrosecondsPerSecond = 1'000'000;
// Largest header list read into memory with one read. Real ones hold a few KiB, a reserved
// super index included; a larger one, most likely damage, is walked in the file chunk by chunk.
constexpr std::uint64_t kMaxHeldHeaderList = 1 << 20;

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

// Fills the layout from the children of the hdrl list, kept within end; a damaged child ends
// the list, and the streams before it stay.
HRESULT ReadHeaderList(ElementReader& file, const ChunkFormat& chunks, const Element& list,
                       std::uint64_t end, ContainerLayout& layout) {
  std::optional<REFERENCE_TIME> mainDuration;
  std::optional<REFERENCE_TIME> longestStream;
  std::vector<StreamLayout> streams;
  std::vector<BYTE> strf;
  ChunkWalk walk = ListWalk(file, chunks, list, end);
  for (Element chunk; walk.Next(chunk) == Step::kElement;) {
    if (chunk.type == Fourcc("avih")) {
      mainDuration = MainHeaderDuration(file, chunk);
    } else if (chunk.type == Fourcc("LIST") && streams.size() < kMaxStreams &&
               ReadListType(file, chunk) == Fourcc("strl")) {
      std::optional<AviStream> stream = ReadStreamList(file, chunks, chunk, strf);
      if (!stream) continue;
      if (stream->duration) longestStream = std::max(longestStream.value_or(0), *stream->duration);
      streams.push_back(std::move(stream->layout));
    }
  }
  if (streams.empty()) return VFW_E_INVALID_FILE_FORMAT;
  layout = {.containerSubtype = MEDIASUBTYPE_Avi,
            .splitterName = u"AVI Splitter",
            .streams = std::move(streams),
            .duration = longestStream ? longestStream : mainDuration};
  return S_OK;
}

// Reads the children of the hdrl list, kept within end, into memory with one read and fills the
// layout from them there, within what remains of the budget; a failing read leaves nothing
// usable.
HRESULT ReadHeldHeaderList(ByteSource& bytes, ElementReader& file, ReadBudget& budget,
                           const ChunkFormat& chunks, const Element& list, std::uint64_t end,
                           ContainerLayout& layout) {
  const std::uint64_t begin = list.body + kListTypeSize;
  const std::uint64_t childrenEnd = std::min(list.end, end);
  if (childrenEnd > begin + kMaxHeldHeaderList)
    return ReadHeaderList(file, chunks, list, end, layout);
  ByteWindow held;
  if (!held.Load(bytes, begin, childrenEnd)) return VFW_E_INVALID_FILE_FORMAT;
  ElementReader heldFile(held, budget);
  return ReadHeaderList(heldFile, chunks, list, end, layout);
}

}  // namespace

HRESULT ReadAviLayout(ByteSource& bytes, ReadBudget& budget, std::uint64_t begin, std::uint64_t end,
                      ContainerLayout& layout) {
  // An AVI keeps no ds64 chunk: every size is its header's.
  const ChunkFormat chunks;
  ElementReader file(bytes, budget);
  ChunkWalk walk(file, chunks, begin, end);
  for (Element chunk;;) {
    const Step step = walk.Next(chunk);
    if (step != Step::kElement && step != Step::kOverrun) break;
    if (chunk.type != Fourcc("LIST")) continue;
    const std::optional<std::uint32_t> type = ReadListType(file, chunk);
    // A header list cut short by the end of the file still gives the streams it holds whole.
    if (type == Fourcc("hdrl"))
      return ReadHeldHeaderList(bytes, file, budget, chunks, chunk, end, layout);
    if (type == Fourcc("movi")) break;  // the data comes after the header, never before it
  }
  return VFW_E_INVALID_FILE_FORMAT;
}

}  // namespace mediaplatform::riff
