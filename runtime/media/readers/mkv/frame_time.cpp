// Makes a track's frame rate as libavformat's Matroska reader does.
#include "runtime/media/readers/mkv/frame_time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "runtime/media/readers/common/reference_time.h"

namespace mediaplatform::mkv {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// The largest term of the frame rate's fraction.
constexpr std::int64_t kMaxRateTerm = 30000;
constexpr double kTwoTo64 = 18446744073709551616.0;

struct Fraction {
  std::int64_t num = 0;
  std::int64_t den = 0;
};

// libavutil's reduction of num/den to the nearest fraction whose terms are at most max (the
// continued fraction's last convergent within bounds, or the semiconvergent nearer to it), for
// positive terms; its products wrap as its unsigned ones do.
Fraction Reduced(std::int64_t num, std::int64_t den, std::int64_t max) {
  Fraction a0{0, 1};
  Fraction a1{1, 0};
  const std::int64_t gcd = std::gcd(num, den);
  if (gcd != 0) {
    num /= gcd;
    den /= gcd;
  }
  if (num <= max && den <= max) return {num, den};
  while (den != 0) {
    std::uint64_t x = static_cast<std::uint64_t>(num) / static_cast<std::uint64_t>(den);
    const auto nextDen = static_cast<std::int64_t>(static_cast<std::uint64_t>(num) -
                                                   static_cast<std::uint64_t>(den) * x);
    const auto a2n = static_cast<std::int64_t>(x * static_cast<std::uint64_t>(a1.num) +
                                               static_cast<std::uint64_t>(a0.num));
    const auto a2d = static_cast<std::int64_t>(x * static_cast<std::uint64_t>(a1.den) +
                                               static_cast<std::uint64_t>(a0.den));
    if (a2n > max || a2d > max) {
      if (a1.num != 0) x = static_cast<std::uint64_t>((max - a0.num) / a1.num);
      if (a1.den != 0) x = std::min(x, static_cast<std::uint64_t>((max - a0.den) / a1.den));
      const std::uint64_t udenTerm =
          static_cast<std::uint64_t>(den) *
          (2 * x * static_cast<std::uint64_t>(a1.den) + static_cast<std::uint64_t>(a0.den));
      if (udenTerm > static_cast<std::uint64_t>(num * a1.den))
        a1 = {static_cast<std::int64_t>(x * static_cast<std::uint64_t>(a1.num) +
                                        static_cast<std::uint64_t>(a0.num)),
              static_cast<std::int64_t>(x * static_cast<std::uint64_t>(a1.den) +
                                        static_cast<std::uint64_t>(a0.den))};
      break;
    }
    a0 = a1;
    a1 = {a2n, a2d};
    num = den;
    den = nextDen;
  }
  return a1;
}

}  // namespace

std::optional<std::uint64_t> TrackDefaultDuration(std::uint64_t defaultDuration, double frameRate) {
  if (defaultDuration != 0 || !(frameRate > 0)) return defaultDuration;
  const double fromRate = static_cast<double>(kNanosecondsPerSecond) / frameRate;
  if (!(fromRate < kTwoTo64)) return std::nullopt;
  return static_cast<std::uint64_t>(fromRate);
}

REFERENCE_TIME FrameTime(std::uint64_t defaultDuration) {
  if (defaultDuration == 0) return 0;
  // libavformat halves both terms of a duration that a signed 64-bit number cannot hold.
  const std::int64_t halving =
      defaultDuration <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 1
                                                                                              : 2;
  const Fraction rate = Reduced(kNanosecondsPerSecond / halving,
                                static_cast<std::int64_t>(defaultDuration / halving), kMaxRateTerm);
  if (rate.num <= 0 || rate.den <= 0) return 0;
  return ReferenceTimeRoundedToNearest(rate.den, 1, rate.num).value_or(0);
}

}  // namespace mediaplatform::mkv
