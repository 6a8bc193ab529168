// Reads the layout of an AVI file.
#include "runtime/media/readers/riff/avi_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/media/readers/riff/avi_stream_list.h"
#include "runtime/media/readers/riff/byte_window.h"
#include "runtime/media/readers/riff/reference_time.h"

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
std::optional<REFERENCE_TIME> MainHeaderDuration(RiffFile& file, const Chunk& chunk) {
  std::array<BYTE, kMainHeaderSize> bytes;
  if (!file.ReadPrefix(chunk, bytes)) return std::nullopt;
  // Two 32-bit fields: their product always fits 64 bits.
  const std::uint64_t microseconds =
      std::uint64_t{LoadLe32(bytes.data())} * LoadLe32(bytes.data() + 16);
  if (microseconds == 0) return std::nullopt;
  return UnitsToReferenceTime(microseconds, kMicrosecondsPerSecond);
}

// Fills the layout from the children of the hdrl list, kept within end; a damaged child ends
// the list, and the streams before it stay.
HRESULT ReadHeaderList(RiffFile& file, const Chunk& list, std::uint64_t end,
                       ContainerLayout& layout) {
  std::optional<REFERENCE_TIME> mainDuration;
  std::optional<REFERENCE_TIME> longestStream;
  std::vector<StreamLayout> streams;
  std::vector<BYTE> format;
  ChunkWalk walk = ChunkWalk::OfList(file, list, end);
  for (Chunk chunk; walk.Next(chunk) == Step::kChunk;) {
    std::uint32_t type = 0;
    if (chunk.id == Fourcc("avih")) {
      mainDuration = MainHeaderDuration(file, chunk);
    } else if (chunk.id == Fourcc("LIST") && streams.size() < kMaxStreams &&
               file.ReadListType(chunk, type) && type == Fourcc("strl")) {
      std::optional<AviStream> stream = ReadStreamList(file, chunk, format);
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
// layout from them there; a failing read leaves nothing usable.
HRESULT ReadHeldHeaderList(RiffFile& file, const Chunk& list, std::uint64_t end,
                           ContainerLayout& layout) {
  const std::uint64_t begin = list.body + kListTypeSize;
  const std::uint64_t childrenEnd = std::min(list.End(), end);
  if (childrenEnd > begin + kMaxHeldHeaderList) return ReadHeaderList(file, list, end, layout);
  ByteWindow held;
  if (!file.Hold(begin, childrenEnd, held)) return VFW_E_INVALID_FILE_FORMAT;
  RiffFile heldFile = file.Over(held);
  return ReadHeaderList(heldFile, list, end, layout);
}

}  // namespace

HRESULT ReadAviLayout(RiffFile& file, std::uint64_t begin, std::uint64_t end,
                      ContainerLayout& layout) {
  ChunkWalk walk(file, begin, end);
  for (Chunk chunk;;) {
    const Step step = walk.Next(chunk);
    if (step != Step::kChunk && step != Step::kOverrun) break;
    std::uint32_t type = 0;
    if (chunk.id == Fourcc("LIST") && file.ReadListType(chunk, type)) {
      // A header list cut short by the end of the file still gives the streams it holds whole.
      if (type == Fourcc("hdrl")) return ReadHeldHeaderList(file, chunk, end, layout);
      if (type == Fourcc("movi")) break;  // the data comes after the header, never before it
    }
  }
  return VFW_E_INVALID_FILE_FORMAT;
}

}  // namespace mediaplatform::riff
