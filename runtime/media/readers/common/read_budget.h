// What one probe of a file may read: the bound on the cost of any input, however its headers
// nest or whatever sizes they claim.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_BUDGET_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_BUDGET_H_

#include <cstddef>
#include <cstdint>
#include <limits>

namespace mediaplatform {

// Largest body that a reader reads whole (a format chunk, a sample description, a movie
// header): far more than any real one holds; anything larger is not taken.
inline constexpr std::size_t kMaxBodySize = 64 * 1024;

// What the libavformat reader may read of one file in all, its probe, its stream analysis and
// its measure of the duration: a platform reader that gives what that measure gives hands on a
// file that the measure may not read whole.
inline constexpr std::uint64_t kMeasuredBytes = std::uint64_t{32} << 20;

// The element headers and bytes that one probe may still read; shared by every walk and every
// reader of the probe's bytes, held ones included.
struct ReadBudget {
  int headers = 0;
  std::uint64_t bytes = std::numeric_limits<std::uint64_t>::max();

  // Takes one header from the budget; false when none is left.
  bool TakeHeader() {
    if (headers == 0) return false;
    --headers;
    return true;
  }
  // Takes count bytes from the budget; false when fewer are left.
  bool TakeBytes(std::uint64_t count) {
    if (count > bytes) return false;
    bytes -= count;
    return true;
  }
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_READ_BUDGET_H_
