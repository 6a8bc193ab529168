// tarvelo-probe: probes media files with the tarvelo module, as the KORVID host would.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "runtime/host/probe_command.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return korvid::RunProbeCommand(arguments, std::cin, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {  // no memory for the arguments
    return korvid::ReportMemoryShortage(std::cerr);
  }
}
