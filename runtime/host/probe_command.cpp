// The steps of tarvelo-probe: one module load, one call per file, one unload.
#include "runtime/host/probe_command.h"

#include <array>
#include <cerrno>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/host/command_line.h"
#include "runtime/host/json_writer.h"
#include "runtime/host/module_loader.h"
#include "runtime/host/module_path.h"
#include "runtime/host/path_list.h"
#include "runtime/host/readable_writer.h"

namespace korvid {
namespace {

// Returns an outcome that holds only the error; making it allocates nothing.
CallOutcome FailedOutcome(const HostError& error) noexcept {
  CallOutcome outcome;
  outcome.error = error;
  return outcome;
}

// Calls the module for one file; a call that neither raises nor returns a 1-by-1 struct
// becomes an error of its own, so that every outcome holds a struct or an error.
CallOutcome ProbeFile(LoadedModule& module, const ProbeTarget& target) noexcept {
  try {
    const ArrayOwner folder(zyCreateString(target.folder.c_str()));
    const ArrayOwner name(zyCreateString(target.name.c_str()));
    const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
    CallOutcome outcome = module.Call(inputs, 1);
    const zyArray* result = outcome.result.get();
    if (!outcome.error &&
        (!result || zyGetClassID(result) != zySTRUCT_CLASS || zyGetNumberOfElements(result) != 1)) {
      outcome.result.reset();
      outcome.error = ErrorOrOutOfMemory([] {
        return HostError("KORVID:noStruct", "The module did not return a 1-by-1 struct.");
      });
    }
    return outcome;
  } catch (const std::bad_alloc&) {  // no memory for the inputs
    return FailedOutcome(HostError::OutOfMemory());
  }
}

// Appends "identifier: message" as a line of its own, safe for a terminal.
void AppendReport(std::string& report, std::string_view identifier, std::string_view message) {
  std::string line(identifier);
  line += ": ";
  line += message;
  report += PrintableText(line, true);
  report += '\n';
}

// Appends a report of one call's file, "file: kind: identifier: message", kind being "error" or
// "warning"; fileLabel is the file's path, already safe for a terminal.
void AppendFileReport(std::string& report, std::string_view fileLabel, std::string_view kind,
                      std::string_view identifier, std::string_view message) {
  report += fileLabel;
  report += ": ";
  report += kind;
  report += ": ";
  AppendReport(report, identifier, message);
}

// Returns what names the file of a call in the output: its path, safe for a terminal, or its
// "Filename" and "Path" members for a JSON line. Made before the call, so that the error for an
// outcome there is no memory to write can still name the file.
std::string FileLabel(const ProbeTarget& target, bool json) {
  return json ? FileMembersJson(target) : PrintableText(ProbedPath(target), false);
}

// Writes the out-of-memory error where the outcome of a call goes, without allocating: for a
// call whose outcome there was no memory to write, after the label of its file, or with no
// label for a run that memory ended. Its texts need no escaping.
void WriteOutOfMemory(bool json, std::string_view fileLabel, std::ostream& out, std::ostream& err) {
  const HostError& error = HostError::OutOfMemory();
  if (!json) {
    if (fileLabel.empty()) {
      ReportMemoryShortage(err);
    } else {
      err << fileLabel << ": error: " << error.what() << '\n';
    }
    return;
  }
  out << '{';
  if (!fileLabel.empty()) out << fileLabel << ',';
  out << R"("error":{"identifier":")" << error.identifier() << R"(","message":")" << error.message()
      << R"("},"warnings":[]})" << '\n';
}

// Writes the outcome of the call of target: a JSON line, or the readable struct with the
// file's warnings and error on err. Each text is made whole before any of it is written, so that
// memory running short writes the out-of-memory error instead of a part. Returns false when it
// wrote that error instead.
bool WriteOutcome(const CallOutcome& outcome, const ProbeTarget& target, std::string_view fileLabel,
                  bool json, bool afterAnotherStruct, std::ostream& out, std::ostream& err) {
  std::string shown;
  std::string reported;
  try {
    if (json) {
      shown = CallOutcomeJson(outcome, target);
      shown += '\n';
    } else {
      for (const Warning& warning : outcome.warnings) {
        AppendFileReport(reported, fileLabel, "warning", warning.identifier, warning.message);
      }
      if (outcome.error) {
        AppendFileReport(reported, fileLabel, "error", outcome.error->identifier(),
                         outcome.error->message());
      } else {
        if (afterAnotherStruct) shown += '\n';
        AppendReadableStruct(shown, outcome.result.get(), 0);
      }
    }
  } catch (const std::bad_alloc&) {
    WriteOutOfMemory(json, fileLabel, out, err);
    return false;
  }
  err << reported;
  out << shown;
  return true;
}

// Returns true for an exception that says memory ran short: std::bad_alloc, or a system error
// of ENOMEM (as the file system's calls raise).
bool IsMemoryShortage(const std::exception& exception) {
  if (dynamic_cast<const std::bad_alloc*>(&exception)) return true;
  const auto* systemError = dynamic_cast<const std::system_error*>(&exception);
  return systemError && systemError->code() == std::errc::not_enough_memory;
}

// Loads the module that the command line names, or the default one; reports a failure on err.
// Memory running short is no failure to find the module: it raises std::bad_alloc.
std::unique_ptr<LoadedModule> LoadModule(const CommandLine& line, std::ostream& err) {
  std::string report;
  try {
    return std::make_unique<LoadedModule>(line.module ? std::filesystem::path(*line.module)
                                                      : DefaultModulePath());
  } catch (const HostError& error) {
    AppendReport(report, error.identifier(), error.message());
  } catch (const std::exception& exception) {
    if (IsMemoryShortage(exception)) throw std::bad_alloc();
    AppendReport(report, "KORVID:loadFailed",
                 std::string("Could not find the module: ") + exception.what());
  }
  err << report;
  return nullptr;
}

// Writes a problem of the command itself, such as a usage error, on its own line, safe for a
// terminal.
void WriteCommandProblem(std::ostream& err, const std::string& problem) {
  err << "tarvelo-probe: " << PrintableText(problem, false) << '\n';
}

// Opens the list of files that --files-from names, or hands back in for "-"; reports a file
// that cannot be opened on err and returns null.
std::istream* OpenList(const std::string& name, std::istream& in, std::ifstream& file,
                       std::ostream& err) {
  if (name == "-") return &in;
  file.open(name);
  if (file.is_open()) return &file;
  WriteCommandProblem(err, "cannot open the list of files '" + name +
                               "': " + std::generic_category().message(errno) + ".");
  return nullptr;
}

// Probes the files of the command line, then those of the list, writing each outcome as it
// comes; returns the exit status. Memory running short between calls ends the run with the
// out-of-memory error.
int ProbeFiles(const CommandLine& line, std::istream* list, LoadedModule& module, std::ostream& out,
               std::ostream& err) {
  int status = kExitSuccess;
  bool structShown = false;
  auto probe = [&](const ProbeTarget& target) {
    const std::string fileLabel = FileLabel(target, line.json);
    const CallOutcome outcome = ProbeFile(module, target);
    const bool written = WriteOutcome(outcome, target, fileLabel, line.json, structShown, out, err);
    if (outcome.error || !written) {
      status = kExitCallFailed;
    } else {
      structShown = true;
    }
  };
  try {
    for (const ProbeTarget& target : line.targets) probe(target);
    if (!list) return status;
    // A listed path is probed as soon as it is read, so that a list of any length streams.
    PathListReader paths(*list, line.listSeparator, *line.filesFrom);
    for (std::string path; paths.Next(path);) probe(TargetOf(line, path));
    if (list->bad()) {
      WriteCommandProblem(err, "the list of files '" + *line.filesFrom + "' could not be read.");
      return kExitUsage;
    }
  } catch (const UsageError& error) {  // a path of the list that cannot be one
    WriteCommandProblem(err, error.what());
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    WriteOutOfMemory(line.json, "", out, err);
    return kExitCallFailed;
  }
  return status;
}

// The command, with memory running short anywhere but in a call left to the caller.
int RunCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
  CommandLine line;
  try {
    line = ParseCommandLine(arguments);
  } catch (const UsageError& error) {
    WriteCommandProblem(err, error.what());
    err << kUsage;
    return kExitUsage;
  }
  if (line.help || line.version) {
    out << (line.help ? kHelp : kVersion);
    return kExitSuccess;
  }
  std::ifstream listFile;
  std::istream* list = nullptr;
  if (line.filesFrom) {
    list = OpenList(*line.filesFrom, in, listFile, err);
    if (!list) return kExitUsage;
  }
  const std::unique_ptr<LoadedModule> module = LoadModule(line, err);
  if (!module) return kExitUsage;
  int status = ProbeFiles(line, list, *module, out, err);
  ScopedWarningCapture unloadWarnings;
  const std::vector<HostError> unloadErrors = module->Unload();
  std::string reported;
  for (const Warning& warning : unloadWarnings.warnings()) {
    AppendReport(reported, warning.identifier, warning.message);
  }
  for (const HostError& error : unloadErrors) {
    AppendReport(reported, error.identifier(), error.message());
    status = kExitCallFailed;
  }
  err << reported;
  return status;
}

}  // namespace

int RunProbeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  try {
    return RunCommand(arguments, in, out, err);
  } catch (const std::bad_alloc&) {
    return ReportMemoryShortage(err);
  }
}

int ReportMemoryShortage(std::ostream& err) {
  err << HostError::OutOfMemory().what() << '\n';
  return kExitCallFailed;
}

}  // namespace korvid
