// A host of the tests' own for the module's result builders: its arrays only hold what is
// stored in them, and it records every call in order. A program compiles it in place of the
// host runtime's libzy. Used by tests only, never by the module.
#ifndef TARVELO_TESTS_SUPPORT_HOST_SCRIPTED_HOST_H_
#define TARVELO_TESTS_SUPPORT_HOST_SCRIPTED_HOST_H_

#include <cstddef>
#include <string>
#include <vector>

namespace tarvelo::test {

// Returns the host calls made since the last ClearScriptedHostCalls, oldest first, each as the
// function's name and what it was given: "zyCreateStructMatrix_730 Format,NumberOfChannels",
// "zyCreateString clip.avi", "zyCreateDoubleScalar 1.5", "zyCreateDoubleMatrix_730 0x0",
// "zySetField_730 Format"; destroying arrays is not kept.
std::vector<std::string> ScriptedHostCalls();
void ClearScriptedHostCalls();

// Returns the number of arrays made and not yet destroyed, those stored in structs included.
std::size_t LiveScriptedHostArrays();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_HOST_SCRIPTED_HOST_H_
