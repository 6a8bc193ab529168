// Parsing the command line of tarvelo-probe.
#include "runtime/host/command_line.h"

namespace korvid {

#define TARVELO_PROBE_USAGE                                  \
  "Usage: tarvelo-probe [--json] [--module FILE] PATH...\n" \
  "       tarvelo-probe [--json] [--module FILE] --folder FOLDER NAME...\n"

const std::string_view kUsage = TARVELO_PROBE_USAGE;

const std::string_view kHelp =
    TARVELO_PROBE_USAGE
    "Probes each media file with the tarvelo module and shows the struct that it returns.\n"
    "A PATH is split at its last slash or backslash into the folder and the file name.\n"
    "\n"
    "  --json           write one JSON object per file, and nothing else, on stdout\n"
    "  --module FILE    load FILE instead of the module installed beside this program\n"
    "  --folder FOLDER  give FOLDER and each NAME to the module exactly as they are\n"
    "  --help           show this help\n"
    "\n"
    "Exit status: 0 when every file gave a struct, 1 when any raised an error,\n"
    "2 for a usage error or a module that cannot be loaded.\n";

ProbeTarget SplitPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos) return {".", std::string(path)};
  const std::size_t folderLength = separator == 0 ? 1 : separator;
  return {std::string(path.substr(0, folderLength)), std::string(path.substr(separator + 1))};
}

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  std::optional<std::string> folder;
  std::vector<std::string> operands;
  // Returns the value that follows an option, or raises when there is none.
  auto valueOf = [&](std::size_t& index, std::string_view option, std::string_view what) {
    if (index + 1 >= arguments.size()) {
      throw UsageError(std::string(option) + " needs " + std::string(what) + ".");
    }
    return arguments[++index];
  };
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      line.help = true;
      return line;
    } else if (argument == "--json") {
      line.json = true;
    } else if (argument == "--module") {
      if (line.module) throw UsageError("--module is given more than once.");
      line.module = valueOf(index, argument, "a FILE");
    } else if (argument == "--folder") {
      if (folder) throw UsageError("--folder is given more than once.");
      folder = valueOf(index, argument, "a FOLDER");
    } else {
      throw UsageError("unknown option '" + argument + "'.");
    }
  }
  if (operands.empty()) {
    throw UsageError(folder ? "no NAME is given after --folder." : "no PATH is given.");
  }
  for (const std::string& operand : operands) {
    line.targets.push_back(folder ? ProbeTarget{*folder, operand} : SplitPath(operand));
  }
  return line;
}

}  // namespace korvid
