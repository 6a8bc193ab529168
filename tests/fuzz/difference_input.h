// What the fuzz targets that compare a platform reader with the libavformat reader share: the
// input in a file in memory for libavformat, and the report of a broken input.
#ifndef TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
#define TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvelo::fuzz {

// Writes the input into the process's one file in memory, at its start, and returns the file's
// descriptor, positioned at the start.
int InputFileHolding(const std::uint8_t* data, std::size_t size);

// Reports what the input broke, under the target's name, and aborts, so that libFuzzer keeps
// the input as a crash.
[[noreturn]] void FailInput(const char* target, const std::string& what);

}  // namespace tarvelo::fuzz

#endif  // TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
