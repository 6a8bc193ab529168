// The console report of the benchmark, closed by a table of each probe against its floor.
#ifndef TARVELO_BENCH_RATIO_REPORTER_H_
#define TARVELO_BENCH_RATIO_REPORTER_H_

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The prefixes of the two benchmarks that every file has.
inline constexpr char kFloorPrefix[] = "Floor/";
inline constexpr char kProbePrefix[] = "Probe/";

// The times per call of one file's two benchmarks, in microseconds; 0 when not measured.
struct FilePair {
  double floorMicroseconds = 0;
  double probeMicroseconds = 0;
};

// Prints every run as the console reporter does; at the end, prints per file the floor, the
// probe and their ratio, from the median of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints in colour only when standard output is a terminal, as the library's own reporter.
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, FilePair> pairs_;
};

}  // namespace bench

#endif  // TARVELO_BENCH_RATIO_REPORTER_H_
