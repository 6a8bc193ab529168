// One run of a file's bytes held in memory.
#include "runtime/media/readers/riff/byte_window.h"

#include <cstring>

namespace mediaplatform::riff {

bool ByteWindow::Load(ByteSource& file, std::uint64_t begin, std::uint64_t end) {
  begin_ = begin;
  bytes_.clear();
  // Also keeps end - begin from wrapping.
  if (end <= begin) return true;
  bytes_.resize(end - begin);
  if (file.Read(begin, bytes_.data(), bytes_.size())) return true;
  // Drops whatever a failed read left, so Read cannot hand it out.
  bytes_.clear();
  return false;
}

bool ByteWindow::Read(std::uint64_t offset, void* into, std::size_t count) {
  if (offset < begin_) return false;
  const std::uint64_t at = offset - begin_;
  // Subtracting avoids the overflow of at + count: with 50 bytes held from 100, a read at 140 may
  // take 10 bytes, not 11.
  if (at > bytes_.size() || count > bytes_.size() - at) return false;
  if (count != 0) std::memcpy(into, bytes_.data() + at, count);
  return true;
}

}  // namespace mediaplatform::riff
