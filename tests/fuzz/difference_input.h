// What the difference fuzz targets share: the file in memory through which the libavformat
// reader reads an input, and the report of an input that broke a rule.
#ifndef TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
#define TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvelo::test {

// Writes the input to the file in memory, made once for the process, and returns its
// descriptor, at the input's start.
int WriteDifferenceInput(const std::uint8_t* data, std::size_t size);

// Reports what the input broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void FailDifference(const char* target, const std::string& what);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
