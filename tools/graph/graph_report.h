// Renders one file with a new filter graph, as the module does, and describes what the
// platform answered at every step as one JSON object.
#ifndef TARVELO_TOOLS_GRAPH_GRAPH_REPORT_H_
#define TARVELO_TOOLS_GRAPH_GRAPH_REPORT_H_

#include <string>

struct GraphReport {
  std::string json;
  // Set when RenderFile succeeded and the graph was described.
  bool rendered = false;
};

// Renders folder, one backslash and name (converted from the system code page) and describes
// the statuses, the duration, the filters, their pins and media types; releases all it takes.
// COM must be initialised on the calling thread.
GraphReport ReportGraph(const std::string& folder, const std::string& name);

#endif  // TARVELO_TOOLS_GRAPH_GRAPH_REPORT_H_
