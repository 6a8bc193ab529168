// Reads box headers and bodies through a ByteSource, within the probe's budget.
#include "runtime/media/readers/mp4/box_reader.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/mp4/big_endian.h"

namespace mediaplatform::mp4 {
namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kLargeSizeField = 8;
constexpr std::uint64_t kSizeToTheEnd = 0;
constexpr std::uint64_t kSizeIsLarge = 1;
// The most bytes of a body that ReadLeadingFields reads: a table's few fixed fields.
constexpr std::size_t kMaxLeadingFields = 16;

// Gives the end of a box from its size fields, none when the size cannot be one (smaller
// than the header), which ends the list it is in. A 32-bit size of 0 runs to limit, and so,
// as libavformat counts, does a 64-bit size of 8.
std::optional<std::uint64_t> BoxEnd(std::uint64_t begin, std::uint64_t size,
                                    std::uint64_t headerSize, std::uint64_t limit) {
  if (headerSize == kHeaderSize ? size == kSizeToTheEnd : size == kHeaderSize) return limit;
  if (size < headerSize) return std::nullopt;
  return CheckedAdd(begin, size);
}

}  // namespace

bool BoxReader::Read(std::uint64_t offset, void* into, std::size_t count) {
  if (count > bytesLeft_) return false;
  bytesLeft_ -= count;
  return bytes_.Read(offset, into, count);
}

Step BoxReader::ReadHeader(std::uint64_t offset, std::uint64_t limit, Box& box) {
  if (offset > limit || limit - offset < kHeaderSize) return Step::kEnd;
  if (boxesLeft_ == 0) return Step::kDamaged;
  --boxesLeft_;
  // The 64-bit size is read only when the 32-bit one calls for it, so that a read never
  // enters a body it was not asked for.
  std::array<BYTE, kHeaderSize + kLargeSizeField> header{};
  if (!Read(offset, header.data(), kHeaderSize)) return Step::kDamaged;
  std::uint64_t size = LoadBe32(header.data());
  std::uint64_t headerSize = kHeaderSize;
  if (size == kSizeIsLarge) {
    if (limit - offset < header.size()) return Step::kEnd;
    if (!Read(offset + kHeaderSize, header.data() + kHeaderSize, kLargeSizeField))
      return Step::kDamaged;
    size = LoadBe64(header.data() + kHeaderSize);
    headerSize += kLargeSizeField;
  }
  const std::optional<std::uint64_t> end = BoxEnd(offset, size, headerSize, limit);
  if (!end) return Step::kEnd;
  box = {.type = LoadCode(header.data() + 4),
         .begin = offset,
         .body = offset + headerSize,
         .end = *end};
  return *end > limit ? Step::kOverrun : Step::kBox;
}

std::optional<std::vector<BYTE>> BoxReader::ReadBody(const Box& box) {
  const std::uint64_t size = box.end - box.body;
  if (size > kMaxBodySize) return std::nullopt;
  std::vector<BYTE> body(static_cast<std::size_t>(size));
  if (!body.empty() && !Read(box.body, body.data(), body.size())) return std::nullopt;
  return body;
}

bool BoxReader::ReadPrefix(const Box& box, std::span<BYTE> into) {
  if (box.end - box.body < into.size()) return false;
  return into.empty() || Read(box.body, into.data(), into.size());
}

bool BoxReader::ReadLeadingFields(const Box& box, std::span<BYTE> into) {
  if (into.size() > kMaxLeadingFields || box.end - box.body < into.size()) return false;
  const std::uint64_t headerSize = box.body - box.begin;
  std::array<BYTE, kHeaderSize + kLargeSizeField + kMaxLeadingFields> held{};
  const auto count = static_cast<std::size_t>(headerSize) + into.size();
  if (!Read(box.begin, held.data(), count)) return false;
  std::copy_n(held.begin() + static_cast<std::ptrdiff_t>(headerSize), into.size(), into.begin());
  return true;
}

Step BoxWalk::Next(Box& box) {
  if (depth_ > kMaxNesting + 1) return Step::kTooDeep;
  const Step step = reader_.ReadHeader(next_, end_, box);
  box.depth = depth_;
  if (step == Step::kBox) next_ = box.end;
  if (step == Step::kOverrun) next_ = end_;
  return step;
}

Step HeldBoxWalk::Next(std::uint32_t& type, std::size_t& bodyBegin, std::size_t& bodyEnd) {
  const std::size_t limit = end_;
  if (next_ > limit || limit - next_ < kHeaderSize) return Step::kEnd;
  const BYTE* header = body_.data() + next_;
  std::uint64_t size = LoadBe32(header);
  std::uint64_t headerSize = kHeaderSize;
  if (size == kSizeIsLarge) {
    if (limit - next_ < kHeaderSize + kLargeSizeField) return Step::kEnd;
    size = LoadBe64(header + kHeaderSize);
    headerSize += kLargeSizeField;
  }
  const std::optional<std::uint64_t> end = BoxEnd(next_, size, headerSize, limit);
  if (!end) return Step::kEnd;
  if (*end > limit) return Step::kOverrun;
  type = LoadCode(header + 4);
  bodyBegin = next_ + static_cast<std::size_t>(headerSize);
  bodyEnd = static_cast<std::size_t>(*end);
  next_ = bodyEnd;
  return Step::kBox;
}

}  // namespace mediaplatform::mp4
