// The command tarvelo-graph: its command line, its help and version, and the report it prints.
#ifndef TARVELO_TOOLS_GRAPH_GRAPH_COMMAND_H_
#define TARVELO_TOOLS_GRAPH_GRAPH_COMMAND_H_

#include <ostream>
#include <span>
#include <string>
#include <string_view>

// The exit statuses of the command.
inline constexpr int kGraphPrinted = 0;
inline constexpr int kGraphNotRendered = 1;
inline constexpr int kGraphUsage = 2;

// "tarvelo-graph" and the version, ending in a line break.
extern const std::string_view kGraphVersion;
// The usage lines, ending in a line break.
extern const std::string_view kGraphUsageText;
// The usage lines followed by what the command prints and what its exit statuses mean.
extern const std::string_view kGraphHelp;

// Runs the command on the arguments that follow the program name: --help or --version, or one
// PATH (split at its last slash or backslash into folder and name), or FOLDER NAME given to the
// platform as they are. Prints the report on out and any problem on err; initialises COM on
// the calling thread for the report. Returns the exit status.
int RunGraphCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

#endif  // TARVELO_TOOLS_GRAPH_GRAPH_COMMAND_H_
