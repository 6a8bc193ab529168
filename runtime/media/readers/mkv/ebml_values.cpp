// Reads EBML values.
#include "runtime/media/readers/mkv/ebml_values.h"

#include <algorithm>
#include <bit>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::mkv {
namespace {

// Decodes element bodies that are already in memory into integers, floating-point numbers and
// text.
constexpr std::size_t kMaxUnsignedSize = 8;
constexpr std::size_t kShortFloatSize = 4;
constexpr std::size_t kLongFloatSize = 8;

}  // namespace

std::optional<std::uint64_t> UnsignedValue(std::span<const BYTE> body, std::uint64_t byDefault) {
  if (body.empty()) return byDefault;
  // A ninth byte would shift the first one out of the 64-bit value.
  if (body.size() > kMaxUnsignedSize) return std::nullopt;
  std::uint64_t value = 0;
  for (BYTE byte : body) value = value << 8 | byte;
  return value;
}

std::optional<double> FloatValue(std::span<const BYTE> body, double byDefault) {
  ByteCursor fields(body);
  switch (body.size()) {
    case 0:
      return byDefault;
    case kShortFloatSize:
      // The bytes are the number's bit pattern, not an integer to convert: 0x3F800000 becomes 1.0,
      // then widens to double.
      return std::bit_cast<float>(fields.Be32());
    case kLongFloatSize:
      return std::bit_cast<double>(fields.Be64());
    default:
      return std::nullopt;
  }
}

std::string_view TextValue(std::span<const BYTE> body) {
  const auto end = std::ranges::find(body, BYTE{0});
  // The view points into body and is valid only as long as its bytes are. With no zero byte, it
  // covers the whole body.
  return {reinterpret_cast<const char*>(body.data()), static_cast<std::size_t>(end - body.begin())};
}

}  // namespace mediaplatform::mkv
