// The files that the benchmark probes: the media fixtures, or the paths given to it.
#ifndef TARVELO_BENCH_BENCH_FILES_H_
#define TARVELO_BENCH_BENCH_FILES_H_

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace bench {

// One file to measure and the name its benchmarks carry.
struct BenchFile {
  std::filesystem::path path;
  std::string label;  // the path relative to the fixture folder, or as given
};

// Returns the regular files of the fixture folder and of its avformat/ folder, sorted by
// label, leaving out the README and the scripts that write them.
std::vector<BenchFile> FixtureFiles(const std::filesystem::path& folder);

// Returns the given paths, each labelled as given.
std::vector<BenchFile> GivenFiles(std::span<char* const> paths);

}  // namespace bench

#endif  // TARVELO_BENCH_BENCH_FILES_H_
