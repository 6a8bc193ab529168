// Where tarvelo-probe finds the module when no --module is given.
#ifndef TARVELO_RUNTIME_HOST_MODULE_PATH_H_
#define TARVELO_RUNTIME_HOST_MODULE_PATH_H_

#include <filesystem>

namespace korvid {

// Returns the module installed beside the running program: ../lib/tarvelo.so from the
// program's folder, or tarvelo.dll in the program's own folder on Windows.
std::filesystem::path DefaultModulePath();

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_MODULE_PATH_H_
