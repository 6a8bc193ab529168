/*
 * Scans the process status text line by line for the resident-memory figure.
 */
#include "bench/long_run_rss.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

std::optional<long> ResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    // Drops the six characters of "VmRSS:"; the extraction then skips padding and leaves the unit
    // unread.
    std::istringstream fields(line.substr(6));
    long kib = 0;
    if (fields >> kib) return kib;
  }
  return std::nullopt;
}

}  // namespace bench
