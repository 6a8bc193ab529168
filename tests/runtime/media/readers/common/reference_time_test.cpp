// Checks the exact conversions of header time units into 100-ns units at their limits.
#include "runtime/media/readers/common/reference_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace tarvelo::test {
namespace {

using mediaplatform::ReferenceTimeInWholeMicroseconds;
using mediaplatform::ReferenceTimeRoundedDown;
using mediaplatform::ReferenceTimeRoundedToNearest;

struct TimeCase {
  const char* name;
  std::uint64_t units;
  std::uint64_t unitsPerSecond;
  std::optional<REFERENCE_TIME> expected;
};

// Names the row in test listings.
void PrintTo(const TimeCase& row, std::ostream* out) { *out << row.name; }

class RoundedDown : public testing::TestWithParam<TimeCase> {};

TEST_P(RoundedDown, IsExactOrNone) {
  EXPECT_EQ(ReferenceTimeRoundedDown(GetParam().units, GetParam().unitsPerSecond),
            GetParam().expected);
}

constexpr std::uint64_t kMaxDword = 0xFFFFFFFF;
// The whole seconds that still fit a REFERENCE_TIME: 2^63 - 1 is 922337203685.4775807 s.
constexpr std::uint64_t kMaxSeconds = 922'337'203'685;

INSTANTIATE_TEST_SUITE_P(
    Limits, RoundedDown,
    testing::Values(
        TimeCase{"ZeroUnits", 0, 1, 0}, TimeCase{"ZeroRate", 1, 0, std::nullopt},
        TimeCase{"WholeSecond", 8000, 8000, 10'000'000}, TimeCase{"RoundsDown", 1, 3, 3'333'333},
        TimeCase{"LargestDwordProduct", kMaxDword* kMaxDword, 0xFFFFFFFF, kMaxDword * 10'000'000},
        TimeCase{"LastWholeSecondThatFits", kMaxSeconds, 1, 9'223'372'036'850'000'000},
        TimeCase{"FractionThatStillFits", kMaxSeconds * 10 + 4, 10, 9'223'372'036'854'000'000},
        TimeCase{"FractionThatOverflows", kMaxSeconds * 3 + 2, 3, std::nullopt},
        TimeCase{"SecondsThatOverflow", kMaxSeconds + 1, 1, std::nullopt},
        TimeCase{"LargestUnitsPerMicrosecond", ~std::uint64_t{0}, 1'000'000, std::nullopt},
        TimeCase{"WideRate", kMaxDword * 4, kMaxDword * 2, 20'000'000}),
    [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

// Whole microseconds, halves up: an ISO media header's duration as its peer times it.
TEST(WholeMicroseconds, RoundsToTheNearestMicrosecond) {
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(1, 3), 3'333'330);   // 333333.3 us
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(2, 3), 6'666'670);   // 666666.7 us
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(1, 2'000'000), 10);  // half a microsecond
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(1, 2'000'001), 0);   // just under half
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(90'000 * 7200, 90'000), 72'000'000'000);
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(1, 0), std::nullopt);
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(kMaxSeconds, 1), 9'223'372'036'850'000'000);
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(kMaxSeconds + 1, 1), std::nullopt);
  EXPECT_EQ(ReferenceTimeInWholeMicroseconds(~std::uint64_t{0}, 1), std::nullopt);
}

// To nearest, halves away from zero, of a signed count in a rational time base.
TEST(RoundedToNearest, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(ReferenceTimeRoundedToNearest(1, 1, 3), 3'333'333);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(2, 1, 3), 6'666'667);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(1, 1, 20'000'000), 1);  // half of 100 ns
  EXPECT_EQ(ReferenceTimeRoundedToNearest(-1, 1, 20'000'000), -1);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(-2, 1, 3), -6'666'667);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(1001, 1, 30'000), 333'667);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(90'000, 1, 90'000), 10'000'000);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(0, 1, 1), 0);
}

TEST(RoundedToNearest, RefusesWhatCannotBeCounted) {
  constexpr std::int64_t kMax = 0x7FFFFFFFFFFFFFFF;
  EXPECT_EQ(ReferenceTimeRoundedToNearest(1, 1, 0), std::nullopt);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(1, -1, 1), std::nullopt);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(kMax, 1, 1), std::nullopt);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(-kMax, 1, 1), std::nullopt);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(kMax, 1, 10'000'000), kMax);
  EXPECT_EQ(ReferenceTimeRoundedToNearest(kMax, std::int64_t{1} << 40, 1), std::nullopt);
  // The largest product there is still divides exactly.
  EXPECT_EQ(ReferenceTimeRoundedToNearest(kMax, std::int64_t{1} << 39, kMax),
            (std::int64_t{1} << 39) * 10'000'000);
}

}  // namespace
}  // namespace tarvelo::test
