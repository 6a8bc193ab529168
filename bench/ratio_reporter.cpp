// Collects the real time per call of every run and prints the ratio table.
#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <iomanip>
#include <ostream>
#include <string>
#include <string_view>

namespace bench {
namespace {

// The probe/floor ratio that an AVI or WAV probe is to stay within.
constexpr double kRiffTarget = 5.0;

// Returns true for the files that the platform's own RIFF readers handle.
bool IsRiffFile(std::string_view label) {
  return label.ends_with(".avi") || label.ends_with(".wav");
}

// Writes the label left-aligned in width columns, counting characters, not UTF-8 bytes.
void WriteLabel(std::ostream& out, std::string_view label, std::size_t width) {
  std::size_t characters = 0;
  for (const char byte : label) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  out << label << std::string(characters < width ? width - characters : 1, ' ');
}

// Returns the real time per iteration of a run in microseconds.
double Microseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // A lone run counts as it is; of repeated runs only the median counts.
    const bool lone = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!lone && run.aggregate_name != "median") continue;
    const std::string_view name = run.run_name.function_name;
    if (name.starts_with(kFloorPrefix)) {
      pairs_[std::string(name.substr(sizeof kFloorPrefix - 1))].floorMicroseconds =
          Microseconds(run);
    } else if (name.starts_with(kProbePrefix)) {
      pairs_[std::string(name.substr(sizeof kProbePrefix - 1))].probeMicroseconds =
          Microseconds(run);
    }
  }
}

void RatioReporter::Finalize() {
  std::ostream& out = GetOutputStream();
  out << "\nOne probe against the floor (open, read the first 64 KiB, close), real time per call;"
         "\nan AVI or WAV probe is to stay within "
      << kRiffTarget << " times its floor.\n"
      << std::left << std::setw(36) << "file" << std::right << std::setw(12) << "floor us"
      << std::setw(12) << "probe us" << std::setw(9) << "ratio"
      << "  target\n";
  for (const auto& [label, pair] : pairs_) {
    if (pair.floorMicroseconds <= 0 || pair.probeMicroseconds <= 0) continue;
    const double ratio = pair.probeMicroseconds / pair.floorMicroseconds;
    const char* verdict = !IsRiffFile(label) ? "-" : ratio <= kRiffTarget ? "met" : "missed";
    WriteLabel(out, label, 36);
    out << std::fixed << std::setprecision(2) << std::setw(12) << pair.floorMicroseconds
        << std::setw(12) << pair.probeMicroseconds << std::setw(9) << ratio << "  " << verdict
        << '\n';
  }
  out.flush();
}

}  // namespace bench
