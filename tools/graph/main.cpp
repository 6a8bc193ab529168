// tarvelo-graph: renders one media file as the module does and prints, as JSON, what the
// platform answered: statuses, duration, filters, pins and media types.
#include <cstdio>
#include <string>

#include "platform/media_api.h"
#include "tools/graph/graph_report.h"

namespace {

constexpr int kPrinted = 0;
constexpr int kNotRendered = 1;
constexpr int kUsage = 2;

constexpr char kUsageText[] =
    "Usage: tarvelo-graph FOLDER NAME\n"
    "Renders FOLDER\\NAME with the media platform's filter graph and prints, as one JSON\n"
    "object, the statuses of every step, the duration and every filter with its pins and\n"
    "media types. Exit status: 0 when a graph was printed, 1 when the file could not be\n"
    "rendered (the JSON still shows the status), 2 for a usage error.\n";

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs(kUsageText, stderr);
    return kUsage;
  }
  if (const HRESULT status = CoInitialize(nullptr); FAILED(status)) {
    std::fprintf(stderr,
                 "tarvelo-graph: COM could not be initialised on this thread (status 0x%08X).\n",
                 static_cast<unsigned>(status));
    return kNotRendered;
  }
  const GraphReport report = ReportGraph(argv[1], argv[2]);
  CoUninitialize();
  std::printf("%s\n", report.json.c_str());
  return report.rendered ? kPrinted : kNotRendered;
}
