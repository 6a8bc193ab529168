// The long run: probes every media fixture many times in one process through the loader, as
// a host session does, and checks that resident memory stays flat, that every pass gives the
// same outcomes and that nothing of the platform or the host stays alive.
//
//   long_run [passes]   (default 10000)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/long_run_rss.h"
#include "runtime/host/module_loader.h"
#include "tests/support/files/media_files.h"
#include "tests/support/probe/probe_call.h"

namespace {

constexpr long kPassesByDefault = 10'000;
constexpr long kGrowthLimitKib = 1024;
constexpr int kMmapThresholdBytes = 128 * 1024;  // glibc's default

// Probes every file once and returns each call's outcome label, in file order.
std::vector<std::string> ProbePass(korvid::LoadedModule& module,
                                   const std::vector<tarvelo::test::MediaFile>& files) {
  std::vector<std::string> labels;
  labels.reserve(files.size());
  for (const tarvelo::test::MediaFile& file : files) {
    const korvid::ProbeTarget target{file.path.parent_path().string(),
                                     file.path.filename().string()};
    labels.push_back(tarvelo::test::OutcomeLabel(tarvelo::test::ProbeOnce(module, target)));
  }
  return labels;
}

const char* Verdict(bool passed) { return passed ? "PASS" : "FAIL"; }

// Reads the pass count from the command line; none when it is not a positive number.
std::optional<long> PassCount(int argc, char** argv) {
  if (argc == 1) return kPassesByDefault;
  if (argc != 2) return std::nullopt;
  char* end = nullptr;
  const long passes = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || passes < 1) return std::nullopt;
  return passes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<long> passes = PassCount(argc, argv);
  if (!passes) {
    std::fprintf(stderr, "usage: long_run [passes, a positive number; default %ld]\n",
                 kPassesByDefault);
    return 2;
  }
  // Fixes glibc's mmap threshold: left adaptive, the first large block freed raises it once and
  // the heap keeps about 2 MiB more from the next large probe on, a single step, not growth.
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  const std::vector<tarvelo::test::MediaFile> files =
      tarvelo::test::FixtureFiles(TARVELO_FIXTURE_DIR);
  korvid::LoadedModule module(TARVELO_MODULE_PATH);
  std::printf("Probing %zu fixtures %ld times in one process through the loader.\n", files.size(),
              *passes);

  const std::vector<std::string> warmUp = ProbePass(module, files);
  const std::optional<long> startKib = bench::ResidentKib();
  long differingPasses = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long pass = 0; pass < *passes; ++pass) {
    if (ProbePass(module, files) != warmUp) ++differingPasses;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const std::optional<long> endKib = bench::ResidentKib();
  const std::string alive = tarvelo::test::LeftAlive();

  bool passed = startKib && endKib;
  if (passed) {
    const long growth = *endKib - *startKib;
    std::printf("VmRSS after the warm-up pass: %ld KiB\n", *startKib);
    std::printf("VmRSS after %ld passes: %ld KiB (growth %ld KiB, at most %ld KiB): %s\n", *passes,
                *endKib, growth, kGrowthLimitKib, Verdict(growth <= kGrowthLimitKib));
    passed = growth <= kGrowthLimitKib;
  } else {
    std::printf("VmRSS could not be read from /proc/self/status: FAIL\n");
  }
  std::printf("Passes that gave other outcomes than the warm-up: %ld: %s\n", differingPasses,
              Verdict(differingPasses == 0));
  std::printf("Live counters at zero: %s%s%s\n", Verdict(alive.empty()), alive.empty() ? "" : ": ",
              alive.c_str());
  const double calls = static_cast<double>(*passes) * static_cast<double>(files.size());
  std::printf("Time: %.1f s for %.0f calls (%.3f ms per call)\n", elapsed.count(), calls,
              calls > 0 ? 1000.0 * elapsed.count() / calls : 0.0);
  passed = passed && differingPasses == 0 && alive.empty();
  std::printf("%s\n", Verdict(passed));
  return passed ? 0 : 1;
}
