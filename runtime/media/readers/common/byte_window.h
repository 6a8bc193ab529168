// One run of a file's bytes held in memory, read at the file's own offsets.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_WINDOW_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_WINDOW_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform {

// Holds the bytes from one offset of a file to another and answers reads that lie inside them,
// so that a walk runs over elements read with one read as it runs over the file.
class ByteWindow final : public ByteSource {
 public:
  ByteWindow() = default;
  ByteWindow(const ByteWindow&) = delete;
  ByteWindow& operator=(const ByteWindow&) = delete;

  // Reads the file's bytes from begin to end with one read, none when end is not past begin;
  // false when they are not all there.
  bool Load(ByteSource& file, std::uint64_t begin, std::uint64_t end);

  // Returns the offset just past the held bytes; nothing before begin is held either.
  std::uint64_t Size() const override { return begin_ + size_; }
  // Copies held bytes; false when any of them lies outside the window.
  bool Read(std::uint64_t offset, void* into, std::size_t count) override;

 private:
  std::uint64_t begin_ = 0;
  std::size_t size_ = 0;
  // Left uninitialised until the read fills it: a header list can be hundreds of KiB.
  std::unique_ptr<BYTE[]> bytes_;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_WINDOW_H_
