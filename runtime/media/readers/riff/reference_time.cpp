// Converts counts of time units into 100-ns units.
#include "runtime/media/readers/riff/reference_time.h"

#include <limits>

#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::riff {
namespace {

constexpr std::uint64_t kUnitsPerSecond = 10'000'000;

}  // namespace

std::optional<REFERENCE_TIME> UnitsToReferenceTime(std::uint64_t units,
                                                   std::uint32_t unitsPerSecond) {
  if (unitsPerSecond == 0) return std::nullopt;
  // Whole seconds and the remainder apart, so that the remainder's product stays in 64 bits:
  // the remainder is below 2^32 and 10^7 below 2^24.
  const std::uint64_t fraction = units % unitsPerSecond * kUnitsPerSecond / unitsPerSecond;
  const std::optional<std::uint64_t> whole =
      CheckedMultiply(units / unitsPerSecond, kUnitsPerSecond);
  const std::optional<std::uint64_t> time = whole ? CheckedAdd(*whole, fraction) : std::nullopt;
  constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<REFERENCE_TIME>::max());
  if (!time || *time > kLimit) return std::nullopt;
  return static_cast<REFERENCE_TIME>(*time);
}

}  // namespace mediaplatform::riff
