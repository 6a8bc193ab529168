// What the difference fuzz targets share: the file in memory through which the libavformat
// reader reads an input, and the report of an input that broke a rule.
#ifndef TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
#define TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace tarvelo::test {

// Writes the input to the file in memory, made once for the process, and returns its
// descriptor, at the input's start.
int WriteDifferenceInput(const std::uint8_t* data, std::size_t size);

// Reports what the input broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void FailDifference(const char* target, const std::string& what);

// A platform reader's layout entry.
using DifferenceReader = HRESULT (*)(mediaplatform::ByteSource&, mediaplatform::ContainerLayout&);

// What the reader's duration may be beside libavformat's: the same, or no longer (a reader that
// times a file cut short by what its bytes hold, where libavformat takes a header's count).
enum class DurationRule { kSame, kNoLonger };

// Describes the input with the reader and, when it takes it, with the libavformat reader:
// whenever both take it they must give the same layout (media types byte for byte, and the
// duration as the rule allows); the reader must never read outside the input, and answer only
// S_OK, VFW_E_UNKNOWN_FILE_TYPE or E_OUTOFMEMORY. Fails the input under the target's name
// otherwise.
void CompareWithLibavformat(const char* target, DifferenceReader reader, const std::uint8_t* data,
                            std::size_t size, DurationRule rule = DurationRule::kSame);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_FUZZ_DIFFERENCE_INPUT_H_
