// Bounded reads of one RIFF file's chunks: headers within a budget, bodies within a size cap,
// and walks over the chunks of a list that never leave the list.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_FILE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/riff/byte_window.h"
#include "runtime/media/readers/riff/riff_chunk.h"

namespace mediaplatform::riff {

// Chunk headers one probe may read: far more than any real header holds, and a bound on the
// cost of a file made of nothing but tiny chunks.
inline constexpr int kMaxChunkHeaders = 1024;
// Largest format chunk taken as a format block; anything larger is damage.
inline constexpr std::size_t kMaxFormatSize = 64 * 1024;

// Reads the chunks of one file.
class RiffFile {
 public:
  // wideSizes: the ds64 chunk's sizes, for the headers that refer to it; the first for a code
  // counts. They must outlive the reader.
  explicit RiffFile(ByteSource& bytes, std::span<const WideChunkSize> wideSizes = {})
      : bytes_(bytes), wideSizes_(wideSizes) {}
  RiffFile(const RiffFile&) = delete;
  RiffFile& operator=(const RiffFile&) = delete;

  // Returns the size of the file.
  std::uint64_t Size() const { return bytes_.Size(); }
  // Reads the chunk header at offset; false when it is not all there or the budget is spent.
  bool ReadHeader(std::uint64_t offset, Chunk& chunk);
  // Reads a list's type; false when the list is too small to hold one or it is not there.
  bool ReadListType(const Chunk& list, std::uint32_t& type);
  // Reads the first into.size() bytes of a body; false when the body is shorter.
  bool ReadPrefix(const Chunk& chunk, std::span<BYTE> into);
  // Reads a whole body of at most maxSize bytes; none when it is larger or not all there.
  std::optional<std::vector<BYTE>> ReadBody(const Chunk& chunk, std::size_t maxSize);
  // Reads a whole body of at most maxSize bytes into a buffer that keeps its room from one
  // body to the next; false when it is larger or not all there.
  bool ReadBody(const Chunk& chunk, std::size_t maxSize, std::vector<BYTE>& into);
  // Reads the bytes from begin to end into window with one read; false when they are not all
  // there.
  bool Hold(std::uint64_t begin, std::uint64_t end, ByteWindow& window);
  // Makes a reader of bytes held from this file, left with what remains of this one's budget.
  RiffFile Over(ByteWindow& held) const { return RiffFile(held, wideSizes_, headersLeft_); }

 private:
  RiffFile(ByteSource& bytes, std::span<const WideChunkSize> wideSizes, int headersLeft)
      : bytes_(bytes), wideSizes_(wideSizes), headersLeft_(headersLeft) {}

  ByteSource& bytes_;
  std::span<const WideChunkSize> wideSizes_;
  int headersLeft_ = kMaxChunkHeaders;
};

// What one step of a walk found.
enum class Step {
  kChunk,    // a chunk whose body lies inside the walk's bounds
  kOverrun,  // a chunk whose declared body runs past the bounds; the walk ends after it
  kEnd,      // no room for another header
  kDamaged,  // a header that is not there or over the budget; the walk ends
};

// Walks the chunks between two offsets in file order; every step moves forward.
class ChunkWalk {
 public:
  ChunkWalk(RiffFile& file, std::uint64_t begin, std::uint64_t end)
      : file_(file), next_(begin), end_(end) {}

  // Makes the walk over the children of a list, kept within outerEnd.
  static ChunkWalk OfList(RiffFile& file, const Chunk& list, std::uint64_t outerEnd);

  // Reads the next chunk header into chunk.
  Step Next(Chunk& chunk);

 private:
  RiffFile& file_;
  std::uint64_t next_;
  std::uint64_t end_;
};

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_FILE_H_
