// The command line of tarvelo-probe: options, the files to probe and the usage text.
#ifndef TARVELO_RUNTIME_HOST_COMMAND_LINE_H_
#define TARVELO_RUNTIME_HOST_COMMAND_LINE_H_

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/path_split.h"

namespace korvid {

// The two texts that the module is given for one file.
using ProbeTarget = tarvelo::text::FolderAndName;

// What the command line asks for.
struct CommandLine {
  bool help = false;                     // --help: print the usage and do nothing else
  bool version = false;                  // --version: print the version and do nothing else
  bool json = false;                     // --json: one JSON object per call
  std::optional<std::string> module;     // --module FILE: the module to load instead of the default
  std::optional<std::string> folder;     // --folder FOLDER: the folder of every NAME
  std::optional<std::string> filesFrom;  // --files-from FILE: the list of paths, "-" for stdin
  char listSeparator = '\n';             // what ends each path of the list: -0 makes it NUL
  std::vector<ProbeTarget> targets;      // the files given as arguments, in the order given
};

// A command line that does not follow the usage; what() says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "tarvelo-probe" and the version, ending in a line break.
extern const std::string_view kVersion;
// The usage lines, ending in a line break.
extern const std::string_view kUsage;
// The usage lines followed by what the command does and what each option means.
extern const std::string_view kHelp;

// Returns the path of the file that the module probes for target, as the output names it: the
// name alone in the folder ".", otherwise the folder and the name joined by the folder's own
// separator (a backslash when it holds backslashes only, else a slash; none when it ends in one).
std::string ProbedPath(const ProbeTarget& target);

// Returns the target of one PATH, or of one NAME when the command line gives a folder.
ProbeTarget TargetOf(const CommandLine& line, std::string_view operand);

// Parses the arguments that follow the program name; raises UsageError. Options may stand
// anywhere before "--"; every other argument is a PATH, or a NAME after --folder FOLDER, and
// --files-from takes the place of them all.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_COMMAND_LINE_H_
