// A file held in memory for the RIFF readers, which records every read asked of it.
#ifndef TARVELO_TESTS_SUPPORT_READERS_MEMORY_SOURCE_H_
#define TARVELO_TESTS_SUPPORT_READERS_MEMORY_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"

namespace tarvelo::test {

// A run of bytes of the file.
struct ByteRange {
  std::uint64_t offset;
  std::uint64_t count;
  bool operator==(const ByteRange&) const = default;
};

class MemorySource : public mediaplatform::ByteSource {
 public:
  explicit MemorySource(std::vector<BYTE> bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
  // A file of size bytes that holds only the first ones (its headers): the rest, samples that a
  // header reader never reads, takes no memory, and reads of it fail.
  MemorySource(std::vector<BYTE> held, std::uint64_t size) : bytes_(std::move(held)), size_(size) {}

  std::uint64_t Size() const override { return size_; }
  // Copies the bytes when they are all there; records the request either way.
  bool Read(std::uint64_t offset, void* into, std::size_t count) override;

  // Returns every read asked for, in order.
  const std::vector<ByteRange>& Reads() const { return reads_; }
  // Returns whether every read asked for lay inside the file.
  bool ReadsStayedInside() const;

 private:
  std::vector<BYTE> bytes_;
  std::uint64_t size_;
  std::vector<ByteRange> reads_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_MEMORY_SOURCE_H_
