// The comparisons of a platform reader with the libavformat reader on the same file, which the
// difference tests of every reader make: on a committed fixture, and on bytes a test built.
#ifndef TARVELO_TESTS_SUPPORT_READERS_READER_COMPARISON_H_
#define TARVELO_TESTS_SUPPORT_READERS_READER_COMPARISON_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// A platform reader's layout entry, and what of libavformat's layout it is compared with (the
// layout as it is, or without the facts that the reader leaves out).
using LayoutReader = HRESULT (*)(mediaplatform::ByteSource&, mediaplatform::ContainerLayout&);
using ReferenceView = mediaplatform::ContainerLayout (*)(mediaplatform::ContainerLayout);

// A fixture of a difference test: its path under tests/data, and whether the reader takes it
// rather than leaving it to libavformat; named in the test after its path.
struct FixtureCase {
  const char* name;
  bool ownReader;
};
std::string NameOfFixtureCase(const testing::TestParamInfo<FixtureCase>& info);

// A file that a test builds for a reader: the status the reader gives and, on success, the
// number of streams; printed by its name.
struct BuiltFileCase {
  const char* name;
  Bytes (*make)();
  HRESULT status;
  std::size_t streams = 0;
};
void PrintTo(const BuiltFileCase& row, std::ostream* out);

// Reads the fixture (a path under tests/data) with the reader, which must read only inside it:
// a file it does not take it must leave to libavformat (VFW_E_UNKNOWN_FILE_TYPE); one it takes,
// libavformat must take too and describe the same.
void ExpectTheSameLayoutOfFixture(LayoutReader reader, ReferenceView view, const std::string& name,
                                  bool ownReader);

// Reads the bytes with the reader, which must give the status and read only inside them: on
// success the number of streams, and the layout that libavformat gives of the same bytes; on
// failure the layout untouched.
void ExpectTheStatusOfBuiltFile(LayoutReader reader, ReferenceView view, const Bytes& bytes,
                                HRESULT status, std::size_t streams);

// Reads the bytes with the reader and with libavformat, which must both take them and give the
// same layout but for the duration: the reader's must be ownDuration, libavformat's
// referenceDuration (a documented difference); the reader must read only inside the bytes.
void ExpectTheSameLayoutButTheDuration(LayoutReader reader, const Bytes& bytes,
                                       REFERENCE_TIME ownDuration,
                                       REFERENCE_TIME referenceDuration);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_READER_COMPARISON_H_
