// A file held in memory that records the reads asked of it.
#include "tests/support/readers/memory_source.h"

#include <algorithm>
#include <cstring>

namespace tarvelo::test {

bool MemorySource::Read(std::uint64_t offset, void* into, std::size_t count) {
  reads_.push_back({offset, count});
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  if (count != 0) std::memcpy(into, bytes_.data() + offset, count);
  return true;
}

bool MemorySource::ReadsStayedInside() const {
  return std::all_of(reads_.begin(), reads_.end(), [this](const ByteRange& read) {
    return read.offset <= bytes_.size() && read.count <= bytes_.size() - read.offset;
  });
}

}  // namespace tarvelo::test
