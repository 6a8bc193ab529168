#include "runtime/media/readers/tta/ape_tag.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/tta/tta_limits.h"

namespace mediaplatform::tta {
namespace {

constexpr std::uint64_t kFooterSize = 32;
constexpr std::array<BYTE, 8> kPreamble = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X'};
constexpr std::uint32_t kMaxVersion = 2000;
constexpr std::uint32_t kMaxTagBody = 16 * 1024 * 1024;
constexpr std::uint32_t kMaxItems = 65536;
constexpr std::uint32_t kIsHeader = 1u << 29;
constexpr std::uint32_t kBinaryItem = 1u << 1;
constexpr std::size_t kMaxKeyLength = 1023;
constexpr std::int64_t kMaxItemSize = 0x7FFFFFFF - 64;

// Reads the tag's bytes as libavformat's byte reader does: each byte past the end of the file
// reads as 0.
class TagBytes {
 public:
  explicit TagBytes(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Left() const { return AtEnd() ? 0 : bytes_.size() - at_; }
  BYTE U8() { return AtEnd() ? 0 : bytes_[at_++]; }
  std::uint32_t Le32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{U8()} << shift;
    return value;
  }
  void Skip(std::size_t count) { at_ += std::min(count, Left()); }

 private:
  std::vector<BYTE> bytes_;
  std::size_t at_ = 0;
};

enum class Item { kText, kLast, kUnknown };

// Walks one item as libavformat does: kLast where its key is not plain text ended by a zero or
// its size is beyond what libavformat takes (the walk stops there), kUnknown where it makes a
// stream, or reads a text beyond the end of the file.
Item WalkItem(TagBytes& tag) {
  const std::int64_t size = tag.Le32();
  const std::uint32_t flags = tag.Le32();
  BYTE c = 0;
  for (std::size_t i = 0; i < kMaxKeyLength; ++i) {
    c = tag.U8();
    if (c < 0x20 || c > 0x7E) break;
  }
  if (c != 0 || size > kMaxItemSize) return Item::kLast;
  if ((flags & kBinaryItem) || static_cast<std::uint64_t>(size) > tag.Left()) return Item::kUnknown;
  tag.Skip(static_cast<std::size_t>(size));
  return Item::kText;
}

}  // namespace

bool ApeTagAddsNoStream(ByteSource& file) {
  const std::uint64_t fileSize = file.Size();
  if (fileSize < kFooterSize) return true;
  std::array<BYTE, kFooterSize> footer;
  if (!file.Read(fileSize - kFooterSize, footer.data(), footer.size())) return false;
  ByteCursor fields(footer);
  const std::span<const BYTE> preamble = fields.Take(kPreamble.size());
  const std::uint32_t version = fields.Le32();
  const std::uint32_t tagBytes = fields.Le32();
  const std::uint32_t items = fields.Le32();
  const std::uint32_t flags = fields.Le32();
  // libavformat passes over a tag that it does not read.
  if (!std::equal(preamble.begin(), preamble.end(), kPreamble.begin()) || version > kMaxVersion ||
      tagBytes - static_cast<std::uint32_t>(kFooterSize) > kMaxTagBody ||
      tagBytes > fileSize - kFooterSize || items > kMaxItems || (flags & kIsHeader))
    return true;
  if (tagBytes > kMaxApeTagBytes) return false;
  std::vector<BYTE> bytes(tagBytes);
  if (!file.Read(fileSize - tagBytes, bytes.data(), bytes.size())) return false;
  TagBytes tag(std::move(bytes));
  // Past the end of the file every item reads as an empty text with an empty key.
  for (std::uint32_t i = 0; i < items && !tag.AtEnd(); ++i) {
    switch (WalkItem(tag)) {
      case Item::kText:
        break;
      case Item::kLast:
        return true;
      case Item::kUnknown:
        return false;
    }
  }
  return true;
}

}  // namespace mediaplatform::tta
