// A file read in small blocks, so that a walk over many element headers that lie a few bytes
// apart (a movie's boxes) costs one read of the file per cluster of them rather than one each.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_AHEAD_SOURCE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_AHEAD_SOURCE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform {

// Bytes of the file read at once from where a read starts: a few pages, enough for the
// header boxes of a movie's track down to its sample description.
inline constexpr std::size_t kReadAheadBlock = 4096;

class ReadAheadSource final : public ByteSource {
 public:
  explicit ReadAheadSource(ByteSource& file) : file_(file) {}
  ReadAheadSource(const ReadAheadSource&) = delete;
  ReadAheadSource& operator=(const ReadAheadSource&) = delete;

  std::uint64_t Size() const override { return file_.Size(); }
  // Answers from a held block when the bytes lie in one; else reads a larger request as it is,
  // or a block from offset on, which replaces the block used least recently.
  bool Read(std::uint64_t offset, void* into, std::size_t count) override;

 private:
  struct Block {
    std::uint64_t begin = 0;
    std::vector<BYTE> bytes;
    unsigned lastUse = 0;
  };

  ByteSource& file_;
  std::array<Block, 2> blocks_;
  unsigned uses_ = 0;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_AHEAD_SOURCE_H_
