// adts_count: the platform's ADTS reader on each given file against reading the file's bytes
// once, in process, each from opening the file to closing it: what counting the frames of the
// first span header by header costs beside the least that any reader of every byte does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/adts/adts_layout.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/file_byte_source.h"

namespace {

// The bytes read at once, as the reader reads them.
constexpr std::size_t kRun = 64 * 1024;

// Opens the file, reads every byte of it in runs of kRun bytes and closes it.
void ReadOnce(benchmark::State& state, const std::string& path) {
  std::vector<BYTE> run(kRun);
  for (auto _ : state) {
    mediaplatform::FileByteSource file;
    if (FAILED(file.Open(path))) {
      state.SkipWithError("cannot open the file");
      return;
    }
    for (std::uint64_t at = 0; at < file.Size(); at += run.size()) {
      const std::size_t count =
          static_cast<std::size_t>(std::min<std::uint64_t>(kRun, file.Size() - at));
      if (!file.Read(at, run.data(), count)) state.SkipWithError("cannot read the file");
    }
    benchmark::ClobberMemory();
  }
}

// Opens the file, describes it with the ADTS reader and closes it.
void Describe(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    mediaplatform::FileByteSource file;
    mediaplatform::ContainerLayout layout{};
    if (FAILED(file.Open(path)) || mediaplatform::ReadAdtsLayout(file, layout) != S_OK) {
      state.SkipWithError("the ADTS reader does not take the file");
      return;
    }
    benchmark::DoNotOptimize(layout.duration);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    benchmark::RegisterBenchmark(("ReadOnce/" + path).c_str(), ReadOnce, path)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Describe/" + path).c_str(), Describe, path)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
