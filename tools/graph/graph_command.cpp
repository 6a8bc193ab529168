/*
 * Turns a command line into one printed graph report, a help or version text, or a usage error.
 * The arguments are sorted into options and operands from left to right, and the number of
 * operands then decides how folder and file name are found. For a file, COM is held on the calling
 * thread just while the report is made, and the JSON is written after COM is let go. Results go to
 * the output stream and problems to the error stream, and the return value is the exit status.
 */
#include "tools/graph/graph_command.h"

#include <cstdio>
#include <vector>

#include "platform/media_api.h"
#include "runtime/text/path_split.h"
#include "tools/graph/graph_report.h"

// A macro, because the help text is one literal that begins with the usage, and only literals can
// be joined when compiling.
#define TARVELO_GRAPH_USAGE            \
  "Usage: tarvelo-graph PATH\n"        \
  "       tarvelo-graph FOLDER NAME\n" \
  "       tarvelo-graph --help | --version\n"

const std::string_view kGraphVersion = "tarvelo-graph " TARVELO_VERSION "\n";

const std::string_view kGraphUsageText = TARVELO_GRAPH_USAGE;

const std::string_view kGraphHelp = TARVELO_GRAPH_USAGE
    "Renders one media file with the media platform's filter graph, as the tarvelo module\n"
    "does, and prints as one JSON object the status of every step, the duration and every\n"
    "filter with its pins and media types, each format block in hex. A status is followed by\n"
    "the platform's text for it, an identifier by its name where the platform has one, and a\n"
    "wave format block's tag by the name the module gives it (UNKNOWN for a tag it has no name\n"
    "for, such as that of AAC).\n"
    "A PATH is split at its last slash or backslash into the folder and the file name; FOLDER\n"
    "and NAME are taken as they are. The two are joined with one backslash, as the module\n"
    "joins them.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 when a graph was printed, 1 when the file could not be rendered (the\n"
    "JSON still shows the status), 2 for a usage error.\n";

namespace {

// Writes a problem with the command line, and the usage, on err; returns the usage status.
int UsageProblem(std::ostream& err, std::string_view problem) {
  err << "tarvelo-graph: " << problem << "\n" << kGraphUsageText;
  return kGraphUsage;
}

// Renders the file and prints the report; the exit status says whether it was rendered.
int PrintGraph(const tarvelo::text::FolderAndName& file, std::ostream& out, std::ostream& err) {
  // A failed CoInitialize must not be matched by CoUninitialize, so this branch returns without
  // one.
  if (const HRESULT status = CoInitialize(nullptr); FAILED(status)) {
    char code[16];
    // The text takes ten characters and the closing zero, which fits in the sixteen.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    err << "tarvelo-graph: COM could not be initialised on this thread (status " << code << ").\n";
    return kGraphNotRendered;
  }
  const GraphReport report = ReportGraph(file.folder, file.name);
  // Comes after ReportGraph has returned, since COM must outlast the objects used there. The
  // report is used afterwards only for its text and its flag.
  CoUninitialize();
  out << report.json << "\n";
  return report.rendered ? kGraphPrinted : kGraphNotRendered;
}

}  // namespace

// Expects the arguments without the program name. Operands are only collected in the loop, so a
// bad option after a path is refused before anything is rendered.
int RunGraphCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // A lone "-" and an empty argument are too short to be options and count as operands, as does
    // everything after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      // Returns at once, so later arguments are not checked: "--help --json" prints the help, but
      // "--json --help" is a usage error.
      out << kGraphHelp;
      return kGraphPrinted;
    } else if (argument == "--version") {
      out << kGraphVersion;
      return kGraphPrinted;
    } else {
      return UsageProblem(err, "unknown option '" + argument + "'.");
    }
  }
  // A single operand is split into folder and name, while two are passed on untouched, even if the
  // name holds a slash.
  switch (operands.size()) {
    case 1:
      return PrintGraph(tarvelo::text::SplitPath(operands[0]), out, err);
    case 2:
      return PrintGraph({operands[0], operands[1]}, out, err);
    case 0:
      return UsageProblem(err, "no PATH is given.");
    default:
      return UsageProblem(err, "too many arguments: give one PATH, or FOLDER and NAME.");
  }
}
