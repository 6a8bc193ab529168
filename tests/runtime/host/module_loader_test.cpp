// The loader: calls, errors and exceptions from the module, warnings, unload callbacks.
#include "runtime/host/module_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/host_api.h"
#include "tests/runtime/host/releases_everything.h"

namespace tarvelo::test {
namespace {

using korvid::ArrayOwner;
using korvid::CallOutcome;
using korvid::LoadedModule;

// Calls the module with a folder and a file name, the way the host does.
CallOutcome CallWith(LoadedModule& module, const char* name, int outputsAsked = 1) {
  // The owners outlive the call and destroy both inputs on return. The pointers in the array below
  // are borrowed, and tests that count live arrays afterwards see none of the inputs.
  const ArrayOwner folder(zyCreateString("/media"));
  const ArrayOwner file(zyCreateString(name));
  // The order matters: the fake module reads the folder from input 0 and the file name from input
  // 1.
  const std::array<const zyArray*, 2> inputs = {folder.get(), file.get()};
  return module.Call(inputs, outputsAsked);
}

// Returns the identifiers of the warnings, in order.
std::vector<std::string> Identifiers(const std::vector<korvid::Warning>& warnings) {
  std::vector<std::string> identifiers;
  for (const auto& warning : warnings) identifiers.push_back(warning.identifier);
  return identifiers;
}

using Loader = ReleasesEverything<>;

TEST_F(Loader, CallsTheEntryPointWithAnOutputSlotEvenWhenNoneIsAsked) {
  LoadedModule module(FAKE_MODULE_PATH);
  // The fake module writes plhs[0] whatever number of outputs is asked, so the loader must provide
  // that slot even for 0. The struct's Outputs field still reports the 0 that was passed on.
  const CallOutcome outcome = CallWith(module, "clip.avi", 0);
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(korvid::CharArrayBytes(zyGetField(outcome.result.get(), 0, "Filename")), "clip.avi");
  EXPECT_EQ(korvid::CharArrayBytes(zyGetField(outcome.result.get(), 0, "Path")), "/media");
  EXPECT_EQ(zyGetPr(zyGetField(outcome.result.get(), 0, "Inputs"))[0], 2);
  EXPECT_EQ(zyGetPr(zyGetField(outcome.result.get(), 0, "Outputs"))[0], 0);
}

TEST_F(Loader, ACallThatStoresNothingHasNoResult) {
  LoadedModule module(FAKE_MODULE_PATH);
  // For this name the module returns before it stores anything. The outcome then has neither error
  // nor result, so a caller cannot take a missing error to mean that there is a struct.
  const CallOutcome outcome = CallWith(module, "nothing");
  EXPECT_FALSE(outcome.error);
  EXPECT_FALSE(outcome.result);
}

TEST_F(Loader, HandsOverTheWarningsOfTheCall) {
  LoadedModule module(FAKE_MODULE_PATH);
  // Without a capture in force a warning is printed to stderr, so the empty text below shows that
  // the loader collected it. The stderr capture ends before the module is destroyed, which keeps
  // the unload callback's own warning out of it.
  testing::internal::CaptureStderr();
  const CallOutcome outcome = CallWith(module, "warn");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0].identifier, "Fake:warned");
  EXPECT_EQ(outcome.warnings[0].message, "Warned on request.");
  EXPECT_TRUE(outcome.result);
}

// A way the module fails, and the host error that the loader reports for it.
struct FailureCase {
  // Serves both as the file name that triggers the failure and as the test's name, so it must be
  // unique and made of characters that GoogleTest accepts in a name.
  const char* name;
  const char* identifier;
  const char* message;
};

// Names the case by its file name in test output.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class LoaderFailure : public ReleasesEverything<testing::TestWithParam<FailureCase>> {};

TEST_P(LoaderFailure, BecomesAHostErrorAndDropsTheStoredOutput) {
  LoadedModule module(FAKE_MODULE_PATH);
  // The module stores its struct in the output slot before it fails, so each row also checks that
  // the loader destroys an output left behind by a failed call.
  const CallOutcome outcome = CallWith(module, GetParam().name);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), GetParam().identifier);
  EXPECT_EQ(outcome.error->message(), GetParam().message);
  EXPECT_FALSE(outcome.result);
  // The outcome is still alive here and CallWith has destroyed its inputs, so a count of zero
  // means that the stored struct is really gone and not merely hidden from the outcome.
  EXPECT_EQ(korvid::LiveArrays(), 0u);
  // The module stays usable after a failed call.
  EXPECT_FALSE(CallWith(module, "clip.avi").error);
}

// Raised errors keep their identifier and text, line breaks included. A C++ exception is wrapped
// as KORVID:moduleException, with its what() if it has one; an int has none. std::bad_alloc also
// derives from std::exception, so it has to be caught ahead of the general case to become the
// out-of-memory error.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoaderFailure,
    testing::Values(FailureCase{"raise", "Fake:raised", "Raised on request."},
                    FailureCase{"raiseMultiline", "Fake:multiline",
                                "First line.\n    Second line."},
                    FailureCase{"raiseBlock", "Fake:block", "Raised from host memory."},
                    FailureCase{"throw", "KORVID:moduleException",
                                "The module raised an exception: Thrown on request."},
                    FailureCase{"throwInt", "KORVID:moduleException",
                                "The module raised an unknown exception."},
                    FailureCase{"throwBadAlloc", "KORVID:outOfMemory",
                                "Out of memory: the call could not complete."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Loader, RunsEachUnloadCallbackOnceNewestFirst) {
  // Made before the module and destroyed after it, so that it receives the warnings of the unload
  // callbacks.
  korvid::ScopedWarningCapture capture;
  {
    LoadedModule module(FAKE_MODULE_PATH);
    CallWith(module, "one");
    CallWith(module, "two");
    EXPECT_EQ(module.AtExitCount(), 1u);  // the module registers on its first call only
    CallWith(module, "atexit");
    EXPECT_EQ(module.AtExitCount(), 2u);
    // Registering a callback does not run it: up to here neither has warned.
    EXPECT_TRUE(capture.warnings().empty());
    EXPECT_TRUE(module.Unload().empty());
    EXPECT_EQ(module.AtExitCount(), 0u);
    // The first Unload emptied the list, so this one has nothing to run or report. The destructor
    // at the closing brace adds nothing either, as the two identifiers checked below show.
    EXPECT_TRUE(module.Unload().empty());
  }
  EXPECT_EQ(Identifiers(capture.warnings()),
            (std::vector<std::string>{"Fake:unloadedSecond", "Fake:unloaded"}));
}

TEST_F(Loader, TheDestructorRunsTheUnloadCallbacks) {
  korvid::ScopedWarningCapture capture;
  {
    // Unload is not called in this scope, so the callback's warning can come only from the
    // destructor at its end.
    LoadedModule module(FAKE_MODULE_PATH);
    CallWith(module, "one");
  }
  EXPECT_EQ(Identifiers(capture.warnings()), (std::vector<std::string>{"Fake:unloaded"}));
}

TEST_F(Loader, ReportsAnUnloadCallbackThatRaisesAndRunsTheOthers) {
  korvid::ScopedWarningCapture capture;
  LoadedModule module(FAKE_MODULE_PATH);
  // This first call registers the warning callback and then the raising one. Newest first, the
  // raising one runs before the other, so the warning checked at the end shows that unloading went
  // on after the error.
  CallWith(module, "raiseOnUnload");
  // Errors from callbacks are returned, not thrown. The same unloading happens in the destructor,
  // where an exception could not be let out.
  const std::vector<korvid::HostError> errors = module.Unload();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].identifier(), "Fake:unloadFailed");
  EXPECT_EQ(Identifiers(capture.warnings()), (std::vector<std::string>{"Fake:unloaded"}));
}

TEST_F(Loader, ACallAfterUnloadIsAnError) {
  LoadedModule module(FAKE_MODULE_PATH);
  module.Unload();
  // The refusal comes back in the outcome like any failed call, so callers need no separate
  // handler for an unloaded module.
  const CallOutcome outcome = CallWith(module, "clip.avi");
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:moduleUnloaded");
}

TEST_F(Loader, AtExitOutsideACallRegistersNothing) {
  // Outside a call there is no module to register the callback for, and a nonzero result says that
  // it was not taken.
  EXPECT_EQ(vokAtExit([] {}), 1);
}

TEST_F(Loader, AMissingFileIsALoadFailureNamingIt) {
  try {
    // The constructor throws, so no module object comes into being and no destructor runs for it.
    LoadedModule module("/nonexistent/module.so");
    ADD_FAILURE() << "the missing module loaded";
  } catch (const korvid::HostError& error) {
    EXPECT_EQ(error.identifier(), "KORVID:loadFailed");
    // The path is quoted once by the loader. What follows the colon is the dynamic linker's
    // wording, so this match depends on the platform's C library.
    EXPECT_EQ(error.message(),
              "Could not load the module \"/nonexistent/module.so\": cannot open shared object "
              "file: No such file or directory.");
  }
}

TEST_F(Loader, ALibraryWithoutEntryPointIsRefused) {
  try {
    // This library does load; only the lookup of vokFunction fails. That is why it has an
    // identifier other than KORVID:loadFailed.
    LoadedModule module(LIBRARY_WITHOUT_ENTRY_POINT);
    ADD_FAILURE() << "a library without vokFunction loaded";
  } catch (const korvid::HostError& error) {
    EXPECT_EQ(error.identifier(), "KORVID:noEntryPoint");
    EXPECT_EQ(error.message(), std::string("The module \"") + LIBRARY_WITHOUT_ENTRY_POINT +
                                   "\" does not export vokFunction.");
  }
}

}  // namespace
}  // namespace tarvelo::test
