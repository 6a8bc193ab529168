// The steps of tarvelo-probe: one module load, one call per file, one unload.
#include "runtime/host/probe_command.h"

#include <array>
#include <cerrno>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/host/command_line.h"
#include "runtime/host/json_writer.h"
#include "runtime/host/module_loader.h"
#include "runtime/host/module_path.h"
#include "runtime/host/readable_writer.h"

namespace korvid {
namespace {

// Calls the module for one file; a call that neither raises nor returns a 1-by-1 struct
// becomes an error of its own, so that every outcome holds a struct or an error.
CallOutcome ProbeFile(LoadedModule& module, const ProbeTarget& target) {
  const ArrayOwner folder(zyCreateString(target.folder.c_str()));
  const ArrayOwner name(zyCreateString(target.name.c_str()));
  const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
  CallOutcome outcome = module.Call(inputs, 1);
  const zyArray* result = outcome.result.get();
  if (!outcome.error &&
      (!result || zyGetClassID(result) != zySTRUCT_CLASS || zyGetNumberOfElements(result) != 1)) {
    outcome.result.reset();
    outcome.error = HostError("KORVID:noStruct", "The module did not return a 1-by-1 struct.");
  }
  return outcome;
}

// Writes "identifier: message" on its own line, safe for a terminal.
void WriteReport(std::ostream& err, const std::string& identifier, const std::string& message) {
  err << PrintableText(identifier + ": " + message, true) << '\n';
}

// Writes one outcome: a JSON line, or the readable struct with warnings and error on err.
void WriteOutcome(const CallOutcome& outcome, bool json, bool afterAnotherStruct, std::ostream& out,
                  std::ostream& err) {
  if (json) {
    out << CallOutcomeJson(outcome) << '\n';
    return;
  }
  for (const Warning& warning : outcome.warnings) {
    WriteReport(err, warning.identifier, warning.message);
  }
  if (outcome.error) {
    WriteReport(err, outcome.error->identifier(), outcome.error->message());
    return;
  }
  if (afterAnotherStruct) out << '\n';
  WriteReadableStruct(out, outcome.result.get(), 0);
}

// Loads the module that the command line names, or the default one; reports a failure on err.
std::unique_ptr<LoadedModule> LoadModule(const CommandLine& line, std::ostream& err) {
  try {
    return std::make_unique<LoadedModule>(line.module ? std::filesystem::path(*line.module)
                                                      : DefaultModulePath());
  } catch (const HostError& error) {
    WriteReport(err, error.identifier(), error.message());
  } catch (const std::exception& exception) {
    WriteReport(err, "KORVID:loadFailed",
                std::string("Could not find the module: ") + exception.what());
  }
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

}  // namespace

int RunProbeCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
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
  int status = kExitSuccess;
  bool structShown = false;
  auto probe = [&](const ProbeTarget& target) {
    const CallOutcome outcome = ProbeFile(*module, target);
    WriteOutcome(outcome, line.json, structShown, out, err);
    if (outcome.error) {
      status = kExitCallFailed;
    } else {
      structShown = true;
    }
  };
  for (const ProbeTarget& target : line.targets) probe(target);
  // A listed path is probed as soon as it is read, so that a list of any length streams.
  for (std::string path; list && std::getline(*list, path, line.listSeparator);) {
    probe(TargetOf(line, path));
  }
  if (list && list->bad()) {
    WriteCommandProblem(err, "the list of files '" + *line.filesFrom + "' could not be read.");
    status = kExitUsage;
  }
  ScopedWarningCapture unloadWarnings;
  const std::vector<HostError> unloadErrors = module->Unload();
  for (const Warning& warning : unloadWarnings.warnings()) {
    WriteReport(err, warning.identifier, warning.message);
  }
  for (const HostError& error : unloadErrors) {
    WriteReport(err, error.identifier(), error.message());
    status = kExitCallFailed;
  }
  return status;
}

}  // namespace korvid
