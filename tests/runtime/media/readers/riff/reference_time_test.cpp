// Checks the exact conversion of header time units into 100-ns units at its limits.
#include "runtime/media/readers/riff/reference_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace tarvelo::test {
namespace {

using mediaplatform::riff::UnitsToReferenceTime;

// One conversion to check. An expected value of none means the conversion has to refuse, either
// because the rate is zero or because the result would pass 2^63 - 1.
struct TimeCase {
  const char* name;
  std::uint64_t units;
  std::uint32_t unitsPerSecond;
  std::optional<REFERENCE_TIME> expected;
};

// Names the row in test listings.
void PrintTo(const TimeCase& row, std::ostream* out) { *out << row.name; }

class ReferenceTime : public testing::TestWithParam<TimeCase> {};

// Comparing optionals fails the row on a wrong value as well as on a value where none is due, or
// the reverse.
TEST_P(ReferenceTime, IsExactOrNone) {
  EXPECT_EQ(UnitsToReferenceTime(GetParam().units, GetParam().unitsPerSecond), GetParam().expected);
}

// Held in 64 bits so that its square in the table, 2^64 - 2^33 + 1, still fits.
constexpr std::uint64_t kMaxDword = 0xFFFFFFFF;
// The whole seconds that still fit a REFERENCE_TIME: 2^63 - 1 is 922337203685.4775807 s.
constexpr std::uint64_t kMaxSeconds = 922'337'203'685;

// The limit lies inside a second: kMaxSeconds plus 4/10 s stays under .4775807 and fits, while
// kMaxSeconds plus 2/3 s passes it, although its whole seconds fit.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReferenceTime,
    testing::Values(
        TimeCase{"ZeroUnits", 0, 1, 0}, TimeCase{"ZeroRate", 1, 0, std::nullopt},
        TimeCase{"WholeSecond", 8000, 8000, 10'000'000}, TimeCase{"RoundsDown", 1, 3, 3'333'333},
        TimeCase{"LargestDwordProduct", kMaxDword* kMaxDword, 0xFFFFFFFF, kMaxDword * 10'000'000},
        TimeCase{"LastWholeSecondThatFits", kMaxSeconds, 1, 9'223'372'036'850'000'000},
        TimeCase{"FractionThatStillFits", kMaxSeconds * 10 + 4, 10, 9'223'372'036'854'000'000},
        TimeCase{"FractionThatOverflows", kMaxSeconds * 3 + 2, 3, std::nullopt},
        TimeCase{"SecondsThatOverflow", kMaxSeconds + 1, 1, std::nullopt},
        TimeCase{"LargestUnitsPerMicrosecond", ~std::uint64_t{0}, 1'000'000, std::nullopt}),
    [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvelo::test
