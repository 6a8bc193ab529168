// The readers' rounding to nearest gives libavformat's own rescaling of a time stamp into
// 100-ns units, stamp for stamp, wherever libavformat's result fits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "runtime/media/readers/avformat/reference_time.h"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::StampInReferenceTime;

TEST(RescaleDifference, EveryStampInEveryTimeBaseAsLibavformatRescalesIt) {
  constexpr AVRational kBases[] = {
      {1, 1},         {1, 1000},          {1, 90'000},        {1, 44'100},
      {1001, 30'000}, {1, 1'000'000},     {1, 10'000'000},    {1, 3},
      {7, 3},         {1, 2'147'483'647}, {2'147'483'647, 1}, {0, 1},
      {1, 48'000}};
  constexpr AVRational kReferenceTimeBase = {1, 10'000'000};
  std::mt19937_64 random(20261226);
  for (const AVRational base : kBases) {
    for (int i = 0; i < 20'000; ++i) {
      // Stamps of every magnitude, signs included.
      const int bits = static_cast<int>(random() % 64);  // of the stamp's magnitude, 0 to 63
      auto stamp = static_cast<std::int64_t>(bits == 0 ? 0 : random() >> (64 - bits));
      if (random() & 1) stamp = -stamp;
      const std::int64_t expected = av_rescale_q(stamp, base, kReferenceTimeBase);
      const std::optional<REFERENCE_TIME> ours = StampInReferenceTime(stamp, base);
      if (expected == AV_NOPTS_VALUE) {
        EXPECT_FALSE(ours.has_value()) << stamp << " in " << base.num << "/" << base.den;
      } else {
        EXPECT_EQ(ours, expected) << stamp << " in " << base.num << "/" << base.den;
      }
    }
  }
}

}  // namespace
}  // namespace tarvelo::test
