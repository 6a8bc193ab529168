// tarvelo-probe as a function: parses the arguments, loads the module, probes every file and
// writes the results.
#ifndef TARVELO_RUNTIME_HOST_PROBE_COMMAND_H_
#define TARVELO_RUNTIME_HOST_PROBE_COMMAND_H_

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace korvid {

// The exit statuses of tarvelo-probe.
constexpr int kExitSuccess = 0;     // every call returned a struct
constexpr int kExitCallFailed = 1;  // a call, or an unload callback, raised an error
constexpr int kExitUsage = 2;       // a usage error, an unreadable list of files, no module

// Runs the command with the arguments that follow the program name; a list of files named "-"
// is read from in, results go to out, warnings, errors and usage errors to err. Returns the
// exit status; memory running short anywhere gives KORVID:outOfMemory and kExitCallFailed.
int RunProbeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                    std::ostream& err);

// Writes the out-of-memory error on err, without allocating, for a run that memory ended before
// or around its calls; returns the exit status for it.
int ReportMemoryShortage(std::ostream& err);

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_PROBE_COMMAND_H_
