// Bounded reads of one RIFF file's chunks.
#include "runtime/media/readers/riff/riff_file.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::riff {

// Decodes chunk headers and bodies from a byte source and walks neighbouring chunks between two
// offsets. ChunkWalk::Next takes its headers through ReadHeader, so walks over one RiffFile share
// its budget, and a failed read is charged too. Both ReadBody forms end in ReadPrefix, which
// checks the declared size and the file's size first.
bool RiffFile::ReadHeader(std::uint64_t offset, Chunk& chunk) {
  if (headersLeft_ == 0) return false;
  --headersLeft_;
  std::array<BYTE, kChunkHeaderSize> header;
  if (!bytes_.Read(offset, header.data(), header.size())) return false;
  chunk = {.id = LoadLe32(header.data()),
           .body = offset + kChunkHeaderSize,
           .size = LoadLe32(header.data() + 4)};
  // A code with no entry in wideSizes_ keeps 0xFFFFFFFF as its size.
  if (chunk.size == kSizeInDs64) {
    const auto wide = std::ranges::find(wideSizes_, chunk.id, &WideChunkSize::id);
    if (wide != wideSizes_.end()) chunk.size = wide->size;
  }
  return true;
}

bool RiffFile::ReadListType(const Chunk& list, std::uint32_t& type) {
  std::array<BYTE, kListTypeSize> bytes;
  if (!ReadPrefix(list, bytes)) return false;
  type = LoadLe32(bytes.data());
  return true;
}

bool RiffFile::ReadPrefix(const Chunk& chunk, std::span<BYTE> into) {
  // A body that its list claims may still run past the file's end: no read is aimed there.
  const std::uint64_t size = bytes_.Size();
  // The body offset is tested before the subtraction, which would otherwise wrap.
  return chunk.size >= into.size() && chunk.body <= size && size - chunk.body >= into.size() &&
         bytes_.Read(chunk.body, into.data(), into.size());
}

std::optional<std::vector<BYTE>> RiffFile::ReadBody(const Chunk& chunk, std::size_t maxSize) {
  std::vector<BYTE> body;
  if (!ReadBody(chunk, maxSize, body)) return std::nullopt;
  return body;
}

bool RiffFile::ReadBody(const Chunk& chunk, std::size_t maxSize, std::vector<BYTE>& into) {
  // The cap comes before the resize, so a declared size cannot force a huge allocation.
  if (chunk.size > maxSize) return false;
  into.resize(chunk.size);
  return ReadPrefix(chunk, into);
}

bool RiffFile::Hold(std::uint64_t begin, std::uint64_t end, ByteWindow& window) {
  return window.Load(bytes_, begin, end);
}

ChunkWalk ChunkWalk::OfList(RiffFile& file, const Chunk& list, std::uint64_t outerEnd) {
  return ChunkWalk(file, list.body + kListTypeSize, std::min(list.End(), outerEnd));
}

Step ChunkWalk::Next(Chunk& chunk) {
  // A pad byte can leave next_ one past end_, so the order is tested before subtracting.
  if (next_ >= end_ || end_ - next_ < kChunkHeaderSize) return Step::kEnd;
  if (!file_.ReadHeader(next_, chunk)) {
    next_ = end_;
    return Step::kDamaged;
  }
  // Comparing with the room left avoids overflow in body + size: with end_ 100 and body 20, size
  // 81 overruns, and chunk stays filled.
  if (chunk.size > end_ - chunk.body) {
    next_ = end_;
    return Step::kOverrun;
  }
  // An odd-sized body is followed by a pad byte, unless it ends at the last offset there is.
  next_ = CheckedAdd(chunk.End(), chunk.size & 1).value_or(end_);
  return Step::kChunk;
}

}  // namespace mediaplatform::riff
