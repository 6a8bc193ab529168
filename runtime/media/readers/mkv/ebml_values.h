// Reads the values that EBML elements hold, and walks the children of a body held in memory
// as libavformat parses them: every child whole, the last ending where its parent does.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_VALUES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_VALUES_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/media_api.h"
#include "runtime/media/readers/mkv/ebml_format.h"

namespace mediaplatform::mkv {

// An unsigned integer of up to 8 bytes, big-endian; an empty body holds the element's default.
std::optional<std::uint64_t> UnsignedValue(std::span<const BYTE> body, std::uint64_t byDefault);
// A float of 4 or 8 bytes; an empty body holds the element's default.
std::optional<double> FloatValue(std::span<const BYTE> body, double byDefault);
// A string, up to its first zero byte as libavformat compares it.
std::string_view TextValue(std::span<const BYTE> body);

// Calls visit(type, body) for each child of a held body in order; false when a child is not
// whole, when bytes are left after the last one, or when visit gives false.
template <class Visit>
bool ForEachChild(std::span<const BYTE> bytes, Visit&& visit) {
  HeldEbmlWalk walk(kEbmlFormat, bytes);
  const BYTE* reached = bytes.data();
  for (HeldElement child = walk.Next(); child.step != Step::kEnd; child = walk.Next()) {
    if (child.step != Step::kElement || !visit(child.type, child.body)) return false;
    reached = child.body.data() + child.body.size();
  }
  return reached == bytes.data() + bytes.size();
}

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_VALUES_H_
