// Host errors unwind and take over host-memory messages; warnings reach the innermost capture.
#include "runtime/host/host_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/host_api.h"
#include "runtime/host/warning_capture.h"
#include "runtime/host/zy_access.h"
#include "tests/runtime/host/releases_everything.h"

namespace tarvelo::test {
namespace {

// Sets a flag when destroyed, as a module's owners release on unwinding.
struct DestroyFlag {
  // A reference, because the flag has to be read after the frame that holds this object is gone.
  bool& destroyed;
  ~DestroyFlag() { destroyed = true; }
};

// Raises from inside a frame that holds an owner; returns only if the raise returned.
bool RaiseHoldingAnOwner(bool& destroyed) {
  DestroyFlag owner{destroyed};
  vokErrMsgIdAndTxt("KORVID:test:raised", "Raised on purpose.");
  // Reached only if the raise came back. The caller's flag is assigned from this value, so an
  // exception leaves it false.
  return true;
}

using HostErrors = ReleasesEverything<>;
using Warnings = ReleasesEverything<>;

TEST_F(HostErrors, DoNotReturnAndUnwindOwners) {
  bool destroyed = false;
  bool returned = false;
  try {
    returned = RaiseHoldingAnOwner(destroyed);
  } catch (const korvid::HostError& error) {
    EXPECT_EQ(error.identifier(), "KORVID:test:raised");
    EXPECT_EQ(error.message(), "Raised on purpose.");
    EXPECT_STREQ(error.what(), "KORVID:test:raised: Raised on purpose.");
  }
  EXPECT_FALSE(returned);
  EXPECT_TRUE(destroyed);
}

TEST_F(HostErrors, FreeAMessageInHostMemory) {
  // sizeof counts the closing NUL, so the block filled below is a terminated string.
  const char text[] = "Line one.\n    System error: line two.";
  auto* block = static_cast<char*>(zyMalloc(sizeof text));
  std::memcpy(block, text, sizeof text);
  ASSERT_EQ(korvid::LiveHostBlocks(), 1u);
  try {
    // The raise takes the block over: nothing here frees it, yet the count falls from 1 to 0.
    vokErrMsgIdAndTxt("KORVID:test:decorated", block);
  } catch (const korvid::HostError& error) {
    EXPECT_EQ(error.message(), text);
  }
  EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
}

TEST_F(HostErrors, LeaveAStaticMessageAlone) {
  // A literal is not a host block, and zyFree raises on foreign memory, so the raise must tell the
  // two apart before it frees a message.
  EXPECT_THROW(vokErrMsgIdAndTxt("KORVID:test:plain", "Plain."), korvid::HostError);
}

TEST_F(Warnings, GoToTheInnermostCaptureInOrder) {
  korvid::ScopedWarningCapture outer;
  vokWarnMsgIdAndTxt("KORVID:test:first", "First.");
  {
    // While this capture lives it takes the warnings. At the closing brace the outer capture
    // becomes the innermost again.
    korvid::ScopedWarningCapture inner;
    vokWarnMsgIdAndTxt("KORVID:test:inner", "Inner.");
    ASSERT_EQ(inner.warnings().size(), 1u);
    EXPECT_EQ(inner.warnings()[0].identifier, "KORVID:test:inner");
  }
  vokWarnMsgIdAndTxt("KORVID:test:second", "Second.");
  // Two, not three: the inner capture's warning is not passed on to the outer one when the inner
  // one ends.
  ASSERT_EQ(outer.warnings().size(), 2u);
  EXPECT_EQ(outer.warnings()[0].identifier, "KORVID:test:first");
  EXPECT_EQ(outer.warnings()[1].identifier, "KORVID:test:second");
  EXPECT_EQ(outer.warnings()[1].message, "Second.");
}

TEST_F(Warnings, GoToStderrWithoutACapture) {
  testing::internal::CaptureStderr();
  vokWarnMsgIdAndTxt("KORVID:test:loose", "Not captured.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: KORVID:test:loose: Not captured.\n");
}

// Returns the message column of docs/errors.md's table for the identifier; empty when the
// table has no row for it.
std::string DocumentedMessage(std::string_view identifier) {
  // If the table cannot be opened, the loop does not run and the result is empty, which shows up
  // as a mismatch in the test below.
  std::ifstream readme(ERRORS_TABLE_PATH);
  // The closing backtick is part of the match, so an identifier that merely begins like another
  // does not pick up the other's row.
  const std::string rowStart = "| `" + std::string(identifier) + "` | ";
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with(rowStart)) continue;
    // The message ends at the next column separator, so it cannot itself hold " | ". In "| `A` |
    // Text. | More |" the row start is 8 characters long and the separator is found at 13, which
    // leaves the 5 characters "Text.". Without a further separator the rest of the line is taken.
    const std::size_t messageEnd = line.find(" | ", rowStart.size());
    return line.substr(rowStart.size(), messageEnd - rowStart.size());
  }
  return "";
}

TEST(ErrorsTable, GivesTheOutOfMemoryErrorItsMessage) {
  const korvid::HostError& error = korvid::HostError::OutOfMemory();
  EXPECT_EQ(DocumentedMessage(error.identifier()), error.message());
}

}  // namespace
}  // namespace tarvelo::test
