// Reads element headers and bodies within the probe's read budget.
#include "runtime/media/readers/common/element_reader.h"

#include <algorithm>
#include <array>

namespace mediaplatform {
namespace {

// The longest header that ReadLeadingFields reads before a body: an ISO media box's with its
// 64-bit size.
constexpr std::size_t kMaxLeadingHeader = 16;

}  // namespace

bool ElementReader::Read(std::uint64_t offset, std::span<BYTE> into) {
  if (into.empty()) return true;
  // The charge comes first: a refused one reads nothing, and a read that then fails stays charged.
  return budget_.TakeBytes(into.size()) && bytes_.Read(offset, into.data(), into.size());
}

bool ElementReader::ReadPrefix(const Element& element, std::span<BYTE> into) {
  const std::uint64_t size = bytes_.Size();
  // The body must start within the file before size - element.body is taken, or that would wrap.
  // In a 100-byte file, a body at 90 that declares 50 bytes yields a prefix of 10 but not of 11.
  return element.Size() >= into.size() && element.body <= size &&
         size - element.body >= into.size() && Read(element.body, into);
}

bool ElementReader::ReadBody(const Element& element, std::vector<BYTE>& into) {
  // Tested before the resize, so the size a file declares cannot push the allocation past
  // kMaxBodySize.
  if (element.Size() > kMaxBodySize) return false;
  into.resize(static_cast<std::size_t>(element.Size()));
  return ReadPrefix(element, into);
}

std::optional<std::vector<BYTE>> ElementReader::ReadBody(const Element& element) {
  std::vector<BYTE> body;
  if (!ReadBody(element, body)) return std::nullopt;
  return body;
}

bool ElementReader::ReadLeadingFields(const Element& element, std::span<BYTE> into) {
  const std::uint64_t headerSize = element.body - element.begin;
  // These limits keep the header and fields together within the 32 bytes of held.
  if (into.size() > kMaxLeadingFields || headerSize > kMaxLeadingHeader ||
      element.Size() < into.size())
    return false;
  std::array<BYTE, kMaxLeadingHeader + kMaxLeadingFields> held{};
  // An 8-byte header and 16 bytes of fields make one read of 24, copied out from held[8] on.
  const auto count = static_cast<std::size_t>(headerSize) + into.size();
  if (!Read(element.begin, std::span(held).first(count))) return false;
  std::copy_n(held.begin() + static_cast<std::ptrdiff_t>(headerSize), into.size(), into.begin());
  return true;
}

}  // namespace mediaplatform
