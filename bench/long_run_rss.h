// The resident memory of this process, as the kernel reports it.
#ifndef TARVELO_BENCH_LONG_RUN_RSS_H_
#define TARVELO_BENCH_LONG_RUN_RSS_H_

#include <optional>

namespace bench {

// Returns VmRSS from /proc/self/status in KiB; none when the line cannot be read.
std::optional<long> ResidentKib();

}  // namespace bench

#endif  // TARVELO_BENCH_LONG_RUN_RSS_H_
