// The probe driver: the joined path, render failures, the duration and the path conversion.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <type_traits>

#include "module/owners/wide_path.h"
#include "tests/support/scripted_platform/media_blocks.h"
#include "tests/support/scripted_platform/scripted_probe.h"

namespace tarvelo::test {
namespace {

// Runs GetTarvelo against a scripted platform, directly or through the fixture's Probe, and
// compares the status, the filled record and the warnings. The tests separate the ways a probe can
// go wrong: a refused render or an uncreatable graph gives a failing status and a failure id in
// the record, an unreadable duration gives a warning beside S_OK, and a path that cannot be
// converted throws. Tests that change COM initialisation or the allocation switch put it back
// before they end.
class Driver : public ScriptedProbeTest {};

struct PathCase {
  const char* label;
  const char* folder;
  const char* fileName;
  // The separator is added whatever the folder ends in, so a folder with a trailing backslash
  // gives two in a row and an empty name leaves one at the end.
  const char* rendered;
};

class DriverPath : public ScriptedProbeTest, public testing::WithParamInterface<PathCase> {};

// Nothing is registered for these paths, so the platform reports each file as missing.
TEST_P(DriverPath, RendersFolderBackslashName) {
  ProbeRecord record;
  EXPECT_EQ(GetTarvelo(GetParam().folder, GetParam().fileName, record), VFW_E_NOT_FOUND);
  // An empty optional never equals a string, so this also proves that the render call was reached.
  EXPECT_EQ(LastRenderedPath(), std::string(GetParam().rendered));
  EXPECT_STREQ(record.failureId, "KORVID:tarvelo:fileNotFound");
  EXPECT_STREQ(record.failureMessage, "Could not open file.");
  // The record keeps the two parts as they were passed, not the joined path, and keeps them on
  // failure too.
  EXPECT_STREQ(record.folder, GetParam().folder);
  EXPECT_STREQ(record.fileName, GetParam().fileName);
  EXPECT_EQ(Live(), LiveCounts{});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DriverPath,
    testing::Values(PathCase{"Plain", "C:\\media", "clip.avi", "C:\\media\\clip.avi"},
                    PathCase{"FolderEndsInBackslash", "C:\\media\\", "clip.avi",
                             "C:\\media\\\\clip.avi"},
                    PathCase{"EmptyName", "/no/such/folder", "", "/no/such/folder\\"},
                    PathCase{"NonAscii", "/no/such/m\xC3\xBCsik", "f\xC3\xA9te.wav",
                             "/no/such/m\xC3\xBCsik\\f\xC3\xA9te.wav"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.label; });

struct RenderCase {
  const char* label;
  HRESULT renderStatus;
  // VFW_E_NOT_FOUND has an id of its own; the other refusals in the table share the general one,
  // and the status tells them apart.
  const char* failureId;
};

class DriverRender : public ScriptedProbeTest, public testing::WithParamInterface<RenderCase> {};

TEST_P(DriverRender, RecordsTheRefusalWithItsStatus) {
  const auto outcome = Probe(ScriptedGraph{.renderFileHr = GetParam().renderStatus});
  EXPECT_EQ(outcome.status, GetParam().renderStatus);
  EXPECT_STREQ(outcome.record.failureId, GetParam().failureId);
  // The script sets no duration, which after a successful render would cause a warning, so an
  // empty list shows that the probe stopped at the refusal.
  EXPECT_TRUE(outcome.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DriverRender,
    testing::Values(
        RenderCase{"NotFound", VFW_E_NOT_FOUND, "KORVID:tarvelo:fileNotFound"},
        RenderCase{"Unsupported", VFW_E_UNSUPPORTED_STREAM, "KORVID:tarvelo:noFileInformation"},
        RenderCase{"CannotRender", VFW_E_CANNOT_RENDER, "KORVID:tarvelo:noFileInformation"},
        RenderCase{"AccessDenied", E_ACCESSDENIED, "KORVID:tarvelo:noFileInformation"}),
    [](const testing::TestParamInfo<RenderCase>& info) { return info.param.label; });

// VFW_S_PARTIAL_RENDER is a success code other than S_OK. The probe must go on after it, and the
// code must not become the probe's status.
TEST_F(Driver, PartialRenderIsProbedLikeAFullOne) {
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = u"AVI Splitter", .pins = {{.connection = AudioType(1, 2)}}}},
      .renderFileHr = VFW_S_PARTIAL_RENDER,
      .duration = 20'000'000});
  EXPECT_EQ(outcome.status, S_OK);
  // Media time counts units of 100 ns: 20'000'000 / 1e7 = 2.0 seconds.
  EXPECT_EQ(outcome.record.duration, 2.0);
  EXPECT_TRUE(outcome.record.hasAudio);
}

struct DurationCase {
  const char* label;
  ScriptedGraph graph;
  double seconds;
  bool warned;
};

class DriverDuration : public ScriptedProbeTest,
                       public testing::WithParamInterface<DurationCase> {};

// The streams are described whatever becomes of the duration.
TEST_P(DriverDuration, ReadsMediaTimeOrWarns) {
  // The parameter is const and shared, so the test works on a copy. Each case gets the same audio
  // filter, which makes hasAudio a fair check even where the duration fails.
  auto graph = GetParam().graph;
  graph.filters = {{.name = u"Wave Parser", .pins = {{.connection = AudioType(1, 1)}}}};
  const auto outcome = Probe(graph);
  EXPECT_EQ(outcome.status, S_OK);
  // Exact comparison holds because 1.5 and -0.5 have exact doubles and the largest case repeats
  // the conversion: cast to double first, then divide by 1e7.
  EXPECT_EQ(outcome.record.duration, GetParam().seconds);
  EXPECT_TRUE(outcome.record.hasAudio);
  if (GetParam().warned) {
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0].identifier, "KORVID:tarvelo:GetTarvelo");
    EXPECT_EQ(outcome.warnings[0].message, "Could not get duration of stream.");
  } else {
    EXPECT_TRUE(outcome.warnings.empty());
  }
}

// A negative duration passes through without clamping. S_FALSE from the time format call counts as
// success, while a missing interface or a failing call leaves 0.0 seconds although the script
// holds 15'000'000.
INSTANTIATE_TEST_SUITE_P(
    Durations, DriverDuration,
    testing::Values(
        DurationCase{"OneAndAHalfSeconds", {.duration = 15'000'000}, 1.5, false},
        DurationCase{"Negative", {.duration = -5'000'000}, -0.5, false},
        DurationCase{
            "Largest", {.duration = INT64_MAX}, static_cast<double>(INT64_MAX) / 1e7, false},
        DurationCase{"NoDuration", {}, 0.0, true},
        DurationCase{
            "NoSeekingInterface", {.duration = 15'000'000, .hasSeeking = false}, 0.0, true},
        DurationCase{
            "MediaTimeRefused", {.duration = 15'000'000, .setTimeFormatHr = E_NOTIMPL}, 0.0, true},
        DurationCase{"MediaTimeWithAnotherSuccess",
                     {.duration = 15'000'000, .setTimeFormatHr = S_FALSE},
                     1.5,
                     false},
        DurationCase{
            "DurationRefused", {.duration = 15'000'000, .getDurationHr = E_FAIL}, 0.0, true}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.label; });

struct ContextCase {
  const char* label;
  DWORD registered;  // the contexts the scripted graph manager's class answers
  bool scripted;     // whether the probe's graph is the scripted one
};

class DriverContext : public ScriptedProbeTest, public testing::WithParamInterface<ContextCase> {};

// A class answers a CoCreateInstance whose context shares a bit with its registration: the
// graph is created in process, as a server or a handler, and in no other context.
TEST_P(DriverContext, CreatesTheGraphInProcessAsServerOrHandler) {
  const ScopedScriptedGraphContext context(GetParam().registered);
  const auto outcome = Probe(ScriptedGraph{.duration = 0});
  // The status alone would not show which graph answered; a recorded path exists when the scripted
  // one was asked to render.
  EXPECT_EQ(LastRenderedPath().has_value(), GetParam().scripted);
  EXPECT_EQ(outcome.status, GetParam().scripted ? S_OK : VFW_E_NOT_FOUND);
}

// The two bits are 1 and 2, so the complement in the last case is 0xFFFFFFFC. Creation that also
// allowed a local or remote server would match it and fail that case.
constexpr DWORD kInProcess = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

INSTANTIATE_TEST_SUITE_P(
    Contexts, DriverContext,
    testing::Values(ContextCase{"InprocServer", CLSCTX_INPROC_SERVER, true},
                    ContextCase{"InprocHandler", CLSCTX_INPROC_HANDLER, true},
                    ContextCase{"EveryOtherContext", static_cast<DWORD>(~kInProcess), false}),
    [](const testing::TestParamInfo<ContextCase>& info) { return info.param.label; });

TEST_F(Driver, GraphThatCannotBeCreatedIsRecorded) {
  CoUninitialize();  // CoCreateInstance now refuses: COM is not initialised on this thread
  ProbeRecord record;
  EXPECT_EQ(GetTarvelo(kFolder, kFileName, record), CO_E_NOTINITIALIZED);
  EXPECT_STREQ(record.failureId, "KORVID:tarvelo:noFileInformation");
  EXPECT_STREQ(record.failureMessage, "Could not get file information.");
  // S_OK, not S_FALSE, shows that COM really was uninitialised during the call above, and it
  // restores the initialisation that this test took away.
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
}

// A path that is not valid in the system code page, or no memory for its automation string,
// throws; the graph and the path are released on the way out. A shortage is the standard
// allocation failure.
TEST_F(Driver, ConversionFailureThrowsItsStatus) {
  // Callers that handle std::bad_alloc therefore handle this shortage as well.
  static_assert(std::is_base_of_v<std::bad_alloc, PathConversionShortage>);
  ProbeRecord record;
  try {
    (void)GetTarvelo("C:\\bad\xFF", "clip.avi", record);
    // Reached when the call returns normally; an exception of another type passes the handler and
    // fails the test by itself.
    ADD_FAILURE() << "no exception";
  } catch (const PathNotConvertible& error) {
    // ERROR_NO_UNICODE_TRANSLATION is 1113, or 0x459, which HRESULT_FROM_WIN32 turns into the
    // 0x80070459 of the message.
    EXPECT_EQ(error.status(), HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_STREQ(error.what(), "Could not convert the file path to UTF-16 (status 0x80070459).");
  }
  EXPECT_EQ(Live(), LiveCounts{});

  SetSysAllocStringFailure(true);
  try {
    (void)GetTarvelo(kFolder, kFileName, record);
    ADD_FAILURE() << "no exception";
  } catch (const PathConversionShortage& error) {
    EXPECT_EQ(error.status(), E_OUTOFMEMORY);
  }
  SetSysAllocStringFailure(false);
  EXPECT_EQ(Live(), LiveCounts{});
  // Both calls used this record, so neither failure was written to it: the exception is the sole
  // report.
  EXPECT_FALSE(record.failureId);
}

}  // namespace
}  // namespace tarvelo::test
