// tarvelo-graph: renders one media file as the module does and prints, as JSON, what the
// platform answered: statuses, duration, filters, pins and media types, with their names.
#include <iostream>
#include <string>
#include <vector>

#include "tools/graph/graph_command.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunGraphCommand(arguments, std::cout, std::cerr);
}
