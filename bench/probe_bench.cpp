// probe_bench: one probe of each media fixture in process, through the module loader, beside
// the floor of opening the file and reading its start. Paths given after the benchmark's own
// options replace the fixtures.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "bench/floor_read.h"
#include "bench/ratio_reporter.h"
#include "runtime/host/command_line.h"
#include "runtime/host/module_loader.h"
#include "runtime/text/path_split.h"
#include "tests/support/files/media_files.h"
#include "tests/support/probe/probe_call.h"

namespace {

// Measures opening the file, reading its first 64 KiB and closing it.
void MeasureFloor(benchmark::State& state, const std::filesystem::path& file) {
  try {
    state.SetLabel(std::to_string(bench::ReadFileStart(file)) + " bytes");
  } catch (const std::system_error& error) {
    state.SkipWithError(error.what());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadFileStart(file));
}

// Measures one call of the module on the file; fails the run if a call leaves anything alive.
void MeasureProbe(benchmark::State& state, korvid::LoadedModule& module,
                  const korvid::ProbeTarget& target) {
  state.SetLabel(tarvelo::test::OutcomeLabel(tarvelo::test::ProbeOnce(module, target)));
  for (auto _ : state) {
    const korvid::CallOutcome outcome = tarvelo::test::ProbeOnce(module, target);
    benchmark::DoNotOptimize(outcome.result.get());
  }
  if (const std::string alive = tarvelo::test::LeftAlive(); !alive.empty())
    state.SkipWithError(alive.c_str());
}

// Registers the floor and the probe of every file.
void RegisterFiles(const std::vector<tarvelo::test::MediaFile>& files,
                   korvid::LoadedModule& module) {
  for (const tarvelo::test::MediaFile& file : files) {
    benchmark::RegisterBenchmark((bench::kFloorPrefix + file.label).c_str(), MeasureFloor,
                                 file.path)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((bench::kProbePrefix + file.label).c_str(), MeasureProbe,
                                 std::ref(module), tarvelo::text::SplitPath(file.path.string()))
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::span<char* const> paths(argv + 1, static_cast<std::size_t>(argc > 1 ? argc - 1 : 0));
  try {
    korvid::LoadedModule module(TARVELO_MODULE_PATH);
    RegisterFiles(paths.empty() ? tarvelo::test::FixtureFiles(TARVELO_FIXTURE_DIR)
                                : tarvelo::test::GivenFiles(paths),
                  module);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    for (const korvid::HostError& error : module.Unload()) {
      std::cerr << "probe_bench: " << error.identifier() << ": " << error.message() << '\n';
      status = 1;
    }
    return status;
  } catch (const korvid::HostError& error) {
    std::cerr << "probe_bench: " << error.identifier() << ": " << error.message() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "probe_bench: " << error.what() << '\n';
  }
  return 1;
}
