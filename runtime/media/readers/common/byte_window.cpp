// One run of a file's bytes held in memory.
#include "runtime/media/readers/common/byte_window.h"

#include <cstring>

namespace mediaplatform {

bool ByteWindow::Load(ByteSource& file, std::uint64_t begin, std::uint64_t end) {
  begin_ = begin;
  // Cleared before anything can fail, so an empty or failed load leaves Size() equal to begin and
  // drops the former window's bytes.
  size_ = 0;
  bytes_.reset();
  if (end <= begin) return true;
  const std::size_t size = end - begin;
  bytes_ = std::make_unique_for_overwrite<BYTE[]>(size);
  if (!file.Read(begin, bytes_.get(), size)) {
    bytes_.reset();
    return false;
  }
  size_ = size;
  return true;
}

bool ByteWindow::Read(std::uint64_t offset, void* into, std::size_t count) {
  if (offset < begin_) return false;
  const std::uint64_t at = offset - begin_;
  // Subtracting avoids a sum that could wrap: with size_ 10 and at 8, a count of 3 exceeds the 2
  // left.
  if (at > size_ || count > size_ - at) return false;
  if (count != 0) std::memcpy(into, bytes_.get() + at, count);
  return true;
}

}  // namespace mediaplatform
