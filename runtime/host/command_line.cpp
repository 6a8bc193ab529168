// Parsing the command line of tarvelo-probe.
#include "runtime/host/command_line.h"

namespace korvid {

// A macro rather than a variable, because kHelp joins it to further text by literal concatenation,
// which works on literals only. Both texts thus share one copy of the usage lines.
#define TARVELO_PROBE_USAGE                                                                  \
  "Usage: tarvelo-probe [--json] [--module FILE] PATH...\n"                                  \
  "       tarvelo-probe [--json] [--module FILE] --folder FOLDER NAME...\n"                  \
  "       tarvelo-probe [--json] [--module FILE] [--folder FOLDER] [-0] --files-from FILE\n" \
  "       tarvelo-probe --help | --version\n"

const std::string_view kVersion = "tarvelo-probe " TARVELO_VERSION "\n";

const std::string_view kUsage = TARVELO_PROBE_USAGE;

const std::string_view kHelp = TARVELO_PROBE_USAGE
    "Probes each media file with the tarvelo module and shows the struct that it returns.\n"
    "A PATH is split at its last slash or backslash into the folder and the file name.\n"
    "\n"
    "  --json           write one JSON object per file, and nothing else, on stdout\n"
    "  --module FILE    load FILE instead of the module installed beside this program\n"
    "  --folder FOLDER  give FOLDER and each NAME to the module exactly as they are\n"
    "  --files-from FILE\n"
    "                   probe the paths that FILE lists, one a line, instead of PATHs\n"
    "                   (NAMEs with --folder); a FILE of - is standard input\n"
    "  -0               the paths in FILE end in NUL bytes, as find -print0 writes\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 when every file gave a struct, 1 when any raised an error,\n"
    "2 for a usage error, a list of files that cannot be read, or a module that\n"
    "cannot be loaded.\n";

// Joins folder and name into one path for display. A folder of "." is dropped when there is a
// name, so "." and "a.avi" give "a.avi".
std::string ProbedPath(const ProbeTarget& target) {
  if (target.folder == "." && !target.name.empty()) return target.name;
  std::string path = target.folder;
  if (!path.ends_with('/') && !path.ends_with('\\')) {
    // Follows the style of the folder: "C:\media" gets a backslash, while "/srv/media", a mix of
    // both, or a folder without separators gets a slash.
    const bool backslashesOnly =
        path.find('/') == std::string::npos && path.find('\\') != std::string::npos;
    path += backslashesOnly ? '\\' : '/';
  }
  path += target.name;
  return path;
}

// With --folder the operand is taken whole, even if it contains slashes; otherwise SplitPath
// divides it.
ProbeTarget TargetOf(const CommandLine& line, std::string_view operand) {
  return line.folder ? ProbeTarget{*line.folder, std::string(operand)}
                     : tarvelo::text::SplitPath(operand);
}

// Reads the arguments in one pass, then checks combinations that depend on several of them, and
// builds the targets last. A mistake raises UsageError.
CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  bool nulSeparated = false;
  std::vector<std::string> operands;
  // Returns the value that follows an option, or raises when there is none.
  auto valueOf = [&](std::size_t& index, std::string_view option, std::string_view what) {
    if (index + 1 >= arguments.size()) {
      throw UsageError(std::string(option) + " needs " + std::string(what) + ".");
    }
    // Moves the caller's index onto the value so that the loop skips it. The value is taken as it
    // stands, even if it starts with a dash: after "--module --json" the module is "--json".
    return arguments[++index];
  };
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // A lone "-" and an empty argument are shorter than two characters and count as operands, as
    // does everything after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      line.help = true;
      // Returns at once, so later arguments and the checks below are skipped; an error in an
      // earlier argument has already been raised.
      return line;
    } else if (argument == "--version") {
      line.version = true;
      return line;
    } else if (argument == "--json") {
      line.json = true;
    } else if (argument == "--module") {
      if (line.module) throw UsageError("--module is given more than once.");
      line.module = valueOf(index, argument, "a FILE");
    } else if (argument == "--folder") {
      if (line.folder) throw UsageError("--folder is given more than once.");
      line.folder = valueOf(index, argument, "a FOLDER");
    } else if (argument == "--files-from") {
      if (line.filesFrom) throw UsageError("--files-from is given more than once.");
      line.filesFrom = valueOf(index, argument, "a FILE");
    } else if (argument == "-0") {
      nulSeparated = true;
    } else {
      throw UsageError("unknown option '" + argument + "'.");
    }
  }
  // Checked after the loop because -0 may come before --files-from.
  if (nulSeparated && !line.filesFrom) throw UsageError("-0 needs --files-from FILE.");
  if (line.filesFrom && !operands.empty()) {
    throw UsageError(line.folder ? "a NAME cannot be given with --files-from."
                                 : "a PATH cannot be given with --files-from.");
  }
  if (!line.filesFrom && operands.empty()) {
    throw UsageError(line.folder ? "no NAME is given after --folder." : "no PATH is given.");
  }
  if (nulSeparated) line.listSeparator = '\0';
  // Waits until all options are read, so that a --folder given after the names still applies to
  // them: "a.avi --folder D" yields folder D and name a.avi.
  for (const std::string& operand : operands) line.targets.push_back(TargetOf(line, operand));
  return line;
}

}  // namespace korvid
