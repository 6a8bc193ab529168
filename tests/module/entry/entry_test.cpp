// The module as the host sees it, loaded from its file: lifetime, inputs, raised failures and
// the result struct. Every call is checked to leave nothing alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/host/module_loader.h"
#include "runtime/host/shared_library.h"
#include "runtime/host/zy_access.h"
#include "tests/support/scripted_platform/error_text.h"
#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/media_blocks.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {
namespace {

using korvid::ArrayOwner;
using korvid::CallOutcome;
using korvid::LoadedModule;

// Fixture that loads the module from its file on first use and counts what stays alive. A test
// scripts a graph or a failure, then calls through one of the Call helpers. Each call must leave
// no platform object and no host block behind, and the teardown repeats those checks after
// unloading and adds the arrays.
class Entry : public testing::Test {
 protected:
  // The COM counters are reset before any load, so the exact counts the tests expect cover this
  // test alone.
  void SetUp() override { ResetComCalls(); }
  void TearDown() override {
    // Unloading comes first: the module holds its COM start until then, so counts compared earlier
    // would describe a module still at work.
    module_.reset();
    ClearScriptedGraphs();
    // Clears a failure that a test left scripted, as FailedComStartRegistersNothing does;
    // otherwise the next test's first call would fail to start COM.
    SetCoInitializeFailure(std::nullopt);
    EXPECT_EQ(Live(), LiveCounts{});
    EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
    EXPECT_EQ(korvid::LiveArrays(), 0u);
  }

  // Loads on demand, so a test that opens the library itself never has a second load beside it,
  // and a call after Unload() gets a fresh module.
  LoadedModule& Module() {
    if (!module_) module_ = std::make_unique<LoadedModule>(TARVELO_MODULE_PATH);
    return *module_;
  }
  // Leaves the pointer null, which makes the teardown's own reset do nothing and the next Module()
  // load again.
  void Unload() { module_.reset(); }

  // Calls the module with the given inputs, which the call borrows.
  CallOutcome Call(const std::vector<const zyArray*>& inputs, int outputsAsked = 1) {
    CallOutcome outcome = Module().Call(inputs, outputsAsked);
    // Checked after every call, failed ones included. LiveArrays() has to wait for the teardown,
    // because the caller still owns the inputs and the outcome may hold the result struct.
    EXPECT_EQ(Live(), LiveCounts{});
    EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
    return outcome;
  }
  CallOutcome CallWithTexts(const char* folder, const char* fileName) {
    // The owners outlive the call that borrows their arrays and free them on return; the outcome
    // handed back must not depend on them.
    const ArrayOwner folderArray(zyCreateString(folder));
    const ArrayOwner nameArray(zyCreateString(fileName));
    return Call({folderArray.get(), nameArray.get()});
  }

  // Probes C:\media\clip.avi rendered as the given graph.
  CallOutcome CallOnGraph(ScriptedGraph graph) {
    // The graph is registered under the path the module builds, which is the folder, a backslash
    // and the name: "C:\media" and "clip.avi" give "C:\media\clip.avi". Change the texts of the
    // call below and this key together.
    RegisterScriptedGraph("C:\\media\\clip.avi", std::move(graph));
    return CallWithTexts("C:\\media", "clip.avi");
  }

 private:
  // Null before the first Module() and after Unload().
  std::unique_ptr<LoadedModule> module_;
};

// Reads the field of the struct's first element. A missing field is reported here by name, which a
// later failure on the null pointer would not show.
const zyArray* Field(const zyArray* structArray, const char* name) {
  const zyArray* value = zyGetField(structArray, 0, name);
  EXPECT_NE(value, nullptr) << name;
  return value;
}

// Keeps the struct's own field order, so comparing with a list checks the order as well as the
// names.
std::vector<std::string> FieldNames(const zyArray* structArray) {
  std::vector<std::string> names;
  for (int i = 0; i < zyGetNumberOfFields(structArray); ++i)
    names.emplace_back(zyGetFieldNameByNumber(structArray, i));
  return names;
}

// Insists on exactly one element, so an empty matrix is not taken for a number.
double Scalar(const zyArray* array) {
  EXPECT_EQ(zyGetNumberOfElements(array), 1u);
  return zyGetPr(array)[0];
}

// True only for a 0x0 double, the form of an unknown number. A stored zero is 1x1 and gives false,
// as does an empty text, which has another class.
bool IsEmptyDouble(const zyArray* array) {
  return zyGetClassID(array) == zyDOUBLE_CLASS && zyGetM(array) == 0 && zyGetN(array) == 0;
}

std::string SystemText(HRESULT status) {
  // Zeroed so that the text reads as empty when the platform writes nothing for the status.
  char text[MAX_ERROR_TEXT_LEN] = {};
  AMGetErrorTextA(status, text, MAX_ERROR_TEXT_LEN);
  return text;
}

// The calls fail on purpose: an error raised to the host must neither undo the COM start nor cause
// another. Three calls give one start, and its counterpart comes only with the unload.
TEST_F(Entry, InitialisesComOnceAndUninitialisesAtUnload) {
  for (int call = 0; call < 3; ++call) {
    const auto outcome = CallWithTexts("/no/such/folder", "clip.avi");
    ASSERT_TRUE(outcome.error);
  }
  EXPECT_EQ(ComCalls().coInitialize, 1);
  EXPECT_EQ(ComCalls().coUninitialize, 0);
  Unload();
  EXPECT_EQ(ComCalls().coUninitialize, 1);

  // A new load starts again from the beginning.
  (void)CallWithTexts("/no/such/folder", "clip.avi");
  Unload();
  EXPECT_EQ(ComCalls().coInitialize, 2);
  EXPECT_EQ(ComCalls().coUninitialize, 2);
}

// The start-up comes before the input checks: a call refused for its folder has already started
// COM, and the valid call after it finds that start in place.
TEST_F(Entry, FirstCallWithBadInputStillSetsUp) {
  const ArrayOwner number(zyCreateDoubleScalar(3));
  const ArrayOwner name(zyCreateString("clip.avi"));
  const auto outcome = Call({number.get(), name.get()});
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:tarvelo:mustBeString");
  EXPECT_EQ(ComCalls().coInitialize, 1);

  (void)CallWithTexts("/no/such/folder", "clip.avi");
  EXPECT_EQ(ComCalls().coInitialize, 1);
  Unload();
  EXPECT_EQ(ComCalls().coUninitialize, 1);
}

TEST_F(Entry, FailedComStartIsRaisedAndRetriedOnTheNextCall) {
  // COM gives this status when the thread already runs under another concurrency model.
  SetCoInitializeFailure(RPC_E_CHANGED_MODE);
  const auto failed = CallWithTexts("/no/such/folder", "clip.avi");
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->identifier(), "KORVID:tarvelo:comNotInitialized");
  EXPECT_EQ(failed.error->message(), "COM could not be initialized.");

  SetCoInitializeFailure(std::nullopt);
  const auto retried = CallWithTexts("/no/such/folder", "clip.avi");
  ASSERT_TRUE(retried.error);
  EXPECT_EQ(retried.error->identifier(), "KORVID:tarvelo:fileNotFound");
  // Both attempts are counted, the failed one too, while only the successful one is balanced at
  // unload: two starts and one end.
  EXPECT_EQ(ComCalls().coInitialize, 2);
  Unload();
  EXPECT_EQ(ComCalls().coUninitialize, 1);
}

// A host that refuses the unload callback, as vokAtExit does outside a loader's call: the call
// still answers, its COM start ends with it, and the next call sets up again.
TEST_F(Entry, RefusedUnloadCallbackEndsComWithTheCall) {
  // Durations are scripted in units of 100 nanoseconds, so 15,000,000 / 10,000,000 gives the 1.5
  // seconds expected below.
  RegisterScriptedGraph("C:\\media\\clip.avi", {.duration = 15'000'000});
  // Opened without LoadedModule, so that the entry function runs outside a loader's call; the
  // fixture's own module stays unloaded.
  korvid::SharedLibrary library(TARVELO_MODULE_PATH);
  const auto entry = reinterpret_cast<vokFunctionPointer>(library.FindFunction("vokFunction"));
  ASSERT_NE(entry, nullptr);
  const ArrayOwner folder(zyCreateString("C:\\media"));
  const ArrayOwner name(zyCreateString("clip.avi"));
  const zyArray* inputs[] = {folder.get(), name.get()};
  for (int call = 1; call <= 2; ++call) {
    // A fresh null slot on each pass; the owner below takes the struct stored in it and frees it
    // before the next pass.
    zyArray* outputs[] = {nullptr};
    entry(1, outputs, 2, inputs);
    const ArrayOwner result(outputs[0]);
    EXPECT_EQ(Scalar(Field(result.get(), "Duration")), 1.5);
    // Both counters equal the number of the pass: 1 and 1, then 2 and 2. A start kept past its
    // call would leave the second counter behind.
    EXPECT_EQ(ComCalls().coInitialize, call);
    EXPECT_EQ(ComCalls().coUninitialize, call);
    EXPECT_EQ(Live(), LiveCounts{});
  }
}

// A start that failed must not be ended: CoUninitialize without a successful CoInitialize would
// take away a start that belongs to someone else on the thread.
TEST_F(Entry, FailedComStartRegistersNothing) {
  SetCoInitializeFailure(E_OUTOFMEMORY);
  ASSERT_TRUE(CallWithTexts("/no/such/folder", "clip.avi").error);
  Unload();
  EXPECT_EQ(ComCalls().coUninitialize, 0);
}

// A Windows host usually holds COM on its thread already: the module's CoInitialize then gives
// S_FALSE, which is a start like any other, and the module's unload balances its own call only.
TEST_F(Entry, ComAlreadyStartedOnTheHostsThreadStillGivesTheStruct) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);  // the host's own start
  const auto outcome = CallOnGraph({.duration = 15'000'000});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  EXPECT_EQ(Scalar(Field(outcome.result.get(), "Duration")), 1.5);
  Unload();
  // One start is the host's and one the module's; the single end is the module's, so the host's
  // start is still open here.
  EXPECT_EQ(ComCalls().coInitialize, 2);
  EXPECT_EQ(ComCalls().coUninitialize, 1);
  void* graph = nullptr;  // the host's start still holds
  // Creating an object needs COM on the thread, so success shows that the unload did not end the
  // host's start.
  ASSERT_EQ(
      CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &graph),
      S_OK);
  // Released before COM ends and before the teardown counts live objects.
  static_cast<IUnknown*>(graph)->Release();
  // Balances the start made by the test itself.
  CoUninitialize();
}

struct InputCase {
  const char* label;
  // Functions that make the inputs, not the arrays themselves: arrays made with the parameter list
  // would be alive during other tests and upset their live counts.
  std::vector<ArrayOwner (*)()> inputs;
  const char* identifier;
  const char* message;
};

ArrayOwner Folder() { return ArrayOwner(zyCreateString("/no/such/folder")); }
// A text without characters, against the 0x0 double of EmptyNumber: both are empty but differ in
// class, and as a folder both are refused with the same error.
ArrayOwner EmptyText() { return ArrayOwner(zyCreateString("")); }
ArrayOwner Number() { return ArrayOwner(zyCreateDoubleScalar(7)); }
ArrayOwner EmptyNumber() { return ArrayOwner(zyCreateDoubleMatrix_730(0, 0, zyREAL)); }

class EntryInputs : public Entry, public testing::WithParamInterface<InputCase> {};

TEST_P(EntryInputs, RaisesBeforeReadingAnInputItShouldNot) {
  std::vector<ArrayOwner> owners;
  std::vector<const zyArray*> inputs;
  // The owners keep the arrays alive through the call, while the inputs are plain pointers. Growth
  // of the owners' vector moves the owners, not the arrays they point to.
  for (auto make : GetParam().inputs) inputs.push_back(owners.emplace_back(make()).get());
  const auto outcome = Call(inputs);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), GetParam().identifier);
  EXPECT_EQ(outcome.error->message(), GetParam().message);
  // A raised error and a returned struct exclude each other.
  EXPECT_FALSE(outcome.result);
}

constexpr const char* kMustBeString = "FILENAME must be a non-empty string.";
constexpr const char* kNotEnoughInputs = "Two inputs are required: a folder and a file name.";

// Each row breaks one rule and keeps the other input valid, so the error can come only from the
// rule it names. The first three rows spoil the folder, the next two the number of inputs, the
// last the name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EntryInputs,
    testing::Values(
        InputCase{"NumberFolder", {Number, Folder}, "KORVID:tarvelo:mustBeString", kMustBeString},
        InputCase{
            "EmptyTextFolder", {EmptyText, Folder}, "KORVID:tarvelo:mustBeString", kMustBeString},
        InputCase{"EmptyNumberFolder",
                  {EmptyNumber, Folder},
                  "KORVID:tarvelo:mustBeString",
                  kMustBeString},
        InputCase{"NoInputs", {}, "KORVID:tarvelo:notEnoughInputs", kNotEnoughInputs},
        InputCase{"FolderOnly", {Folder}, "KORVID:tarvelo:notEnoughInputs", kNotEnoughInputs},
        InputCase{"NumberName",
                  {Folder, Number},
                  "KORVID:tarvelo:nameMustBeString",
                  "The file name must be a string."}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.label; });

// Only the folder must be non-empty. An empty name goes on to the platform as the folder with a
// bare backslash after it, and the failure is then that of a file not found.
TEST_F(Entry, EmptyNamePassesTheEntry) {
  const auto outcome = CallWithTexts("/no/such/folder", "");
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:tarvelo:fileNotFound");
  EXPECT_EQ(LastRenderedPath(), std::string("/no/such/folder\\"));
}

TEST_F(Entry, RaisedFailureCarriesThePlatformText) {
  const auto outcome = CallWithTexts("/no/such/folder", "clip.avi");
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:tarvelo:fileNotFound");
  const std::string systemText = SystemText(VFW_E_NOT_FOUND);
  // Guards the comparison below: without a text from the platform the message would take its short
  // form, and the expected one would end in nothing.
  ASSERT_FALSE(systemText.empty());
  EXPECT_EQ(outcome.error->message(), "Could not open file.\n    System error: " + systemText);
}

TEST_F(Entry, RaisedFailureWithoutPlatformTextKeepsTheMessage) {
  const HRESULT unknownStatus = MakeStatus(0x80041234);
  // Makes sure the chosen status really has no text, which is what this test rests on.
  ASSERT_EQ(SystemText(unknownStatus), "");
  const auto outcome = CallOnGraph({.renderFileHr = unknownStatus});
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:tarvelo:noFileInformation");
  EXPECT_EQ(outcome.error->message(), "Could not get file information.");
}

// The decorated message never outgrows its 160 bytes: the platform's text is cut.
TEST_F(Entry, RaisedFailureCutsALongPlatformText) {
  const std::string longText(200, 'x');
  SetErrorText(VFW_E_CANNOT_RENDER, longText);
  const auto outcome = CallOnGraph({.renderFileHr = VFW_E_CANNOT_RENDER});
  // Taken back before the first assertion that can leave the test, because the teardown does not
  // restore error texts.
  SetErrorText(VFW_E_CANNOT_RENDER, std::nullopt);
  ASSERT_TRUE(outcome.error);
  const std::string head = "Could not get file information.\n    System error: ";
  // One of the 160 bytes is the terminator, which leaves 159 characters. The head takes 50 of
  // them, so 109 of the 200 x's remain.
  EXPECT_EQ(outcome.error->message(), head + longText.substr(0, 159 - head.size()));
}

TEST_F(Entry, ReturnsTheFullStruct) {
  const auto outcome =
      CallOnGraph({.filters = {{.name = u"AVI Splitter",
                                .pins = {{.connection = VideoType(MEDIASUBTYPE_RGB24, 320, 240)},
                                         {.connection = AudioType(0x0001, 2)}}}},
                   .duration = 15'000'000});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  const zyArray* result = outcome.result.get();
  ASSERT_NE(result, nullptr);
  // The order of the fields is part of what the host sees, so it is compared too.
  EXPECT_EQ(FieldNames(result),
            (std::vector<std::string>{"Filename", "Path", "Duration", "Audio", "Video"}));
  EXPECT_EQ(korvid::CharArrayBytes(Field(result, "Filename")), "clip.avi");
  EXPECT_EQ(korvid::CharArrayBytes(Field(result, "Path")), "C:\\media");
  EXPECT_EQ(Scalar(Field(result, "Duration")), 1.5);

  const zyArray* audio = Field(result, "Audio");
  EXPECT_EQ(FieldNames(audio), (std::vector<std::string>{"Format", "NumberOfChannels"}));
  EXPECT_EQ(korvid::CharArrayBytes(Field(audio, "Format")), "PCM");
  EXPECT_EQ(Scalar(Field(audio, "NumberOfChannels")), 2);

  const zyArray* video = Field(result, "Video");
  // Height comes before Width in the struct, although the media type above is given its width
  // first.
  EXPECT_EQ(FieldNames(video), (std::vector<std::string>{"Format", "Height", "Width"}));
  EXPECT_EQ(korvid::CharArrayBytes(Field(video, "Format")), "RGB 24");
  EXPECT_EQ(Scalar(Field(video, "Height")), 240);
  EXPECT_EQ(Scalar(Field(video, "Width")), 320);
  EXPECT_TRUE(outcome.warnings.empty());
}

// The walk ends on S_FALSE from a pin that offers no type: a positive status builds the
// struct as zero does, here in the form for a file without streams.
TEST_F(Entry, FileWithoutStreamsGivesEmptyFormatsAndNumbers) {
  const auto outcome =
      CallOnGraph({.filters = {{.name = u"AVI Splitter", .pins = {ScriptedPin{}}}}});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  const zyArray* result = outcome.result.get();
  // An unknown duration is stored as a plain 0, unlike the unknown channels, height and width
  // below, which are 0x0 matrices.
  EXPECT_EQ(Scalar(Field(result, "Duration")), 0);
  // The missing streams are told by a warning beside the struct, not by an error.
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0].identifier, "KORVID:tarvelo:GetTarvelo");

  const zyArray* audio = Field(result, "Audio");
  EXPECT_EQ(zyGetClassID(Field(audio, "Format")), zyCHAR_CLASS);
  EXPECT_TRUE(zyIsEmpty(Field(audio, "Format")));
  EXPECT_TRUE(IsEmptyDouble(Field(audio, "NumberOfChannels")));
  const zyArray* video = Field(result, "Video");
  EXPECT_EQ(FieldNames(video), (std::vector<std::string>{"Format", "Height", "Width"}));
  EXPECT_TRUE(zyIsEmpty(Field(video, "Format")));
  EXPECT_TRUE(IsEmptyDouble(Field(video, "Height")));
  EXPECT_TRUE(IsEmptyDouble(Field(video, "Width")));
}

// Facts at the edge of their range reach the struct as the stream gave them: a stream with no
// channels still has audio, and a VIDEOINFOHEADER2 keeps the signs of its width and height.
struct StructFactsCase {
  const char* label;
  // The type on the file's only pin; its major type also decides which sub-struct the test looks
  // in.
  ScriptedMediaType type;
  const char* field;  // of Audio or Video
  double value;
};

class EntryStructFacts : public Entry, public testing::WithParamInterface<StructFactsCase> {};

TEST_P(EntryStructFacts, AreStoredAsTheStreamGaveThem) {
  const auto outcome = CallOnGraph(
      {.filters = {{.name = u"AVI Splitter", .pins = {{.connection = GetParam().type}}}}});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  const bool audio = IsEqualGUID(GetParam().type.majortype, MEDIATYPE_Audio);
  const zyArray* stream = Field(outcome.result.get(), audio ? "Audio" : "Video");
  EXPECT_EQ(Scalar(Field(stream, GetParam().field)), GetParam().value);
}

// Both signs are negative in one header, and the two rows that use it each check one field.
const ScriptedMediaType kNegativeInfo2{.majortype = MEDIATYPE_Video,
                                       .subtype = MEDIASUBTYPE_RGB24,
                                       .formattype = FORMAT_VideoInfo2,
                                       .format = VideoInfoOf<VIDEOINFOHEADER2>(-320, -240)};

// The row without channels expects a stored 0. Scalar() would fail on the empty matrix that stands
// for a file without audio.
INSTANTIATE_TEST_SUITE_P(
    Edges, EntryStructFacts,
    testing::Values(StructFactsCase{"NoChannels", AudioType(0x0001, 0), "NumberOfChannels", 0},
                    StructFactsCase{"NegativeInfo2Width", kNegativeInfo2, "Width", -320},
                    StructFactsCase{"NegativeInfo2Height", kNegativeInfo2, "Height", -240}),
    [](const testing::TestParamInfo<StructFactsCase>& info) { return info.param.label; });

TEST_F(Entry, StoresTheStructWhenNoOutputIsAsked) {
  RegisterScriptedGraph("C:\\media\\clip.avi", {.duration = 0});
  const ArrayOwner folder(zyCreateString("C:\\media"));
  const ArrayOwner name(zyCreateString("clip.avi"));
  // Uses Call directly, since CallWithTexts always asks for one output. The struct is expected in
  // the outcome even though none was asked for.
  const auto outcome = Call({folder.get(), name.get()}, 0);
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  EXPECT_TRUE(outcome.result);
}

// No memory for the path's automation string is a shortage of memory like any other.
TEST_F(Entry, ConversionShortageReadsAsOutOfMemory) {
  SetSysAllocStringFailure(true);
  const auto outcome = CallWithTexts("C:\\media", "clip.avi");
  // Switched off before the assertions, as an early exit would otherwise leave later tests short
  // of memory.
  SetSysAllocStringFailure(false);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->identifier(), "KORVID:outOfMemory");
  EXPECT_FALSE(outcome.result);
}

TEST_F(Entry, ConversionFailureLeavesTheModuleAsAnException) {
  // The byte 0xFF never occurs in UTF-8, so the conversion to UTF-16 fails before any file is
  // looked for.
  const auto outcome = CallWithTexts("/media/bad\xFF", "clip.avi");
  ASSERT_TRUE(outcome.error);
  // The identifier is the host's for an exception that escaped a module, not one of the module's
  // own under "KORVID:tarvelo:".
  EXPECT_EQ(outcome.error->identifier(), "KORVID:moduleException");
  // Searched for within the message, so the host may put words of its own around it. The status
  // 0x80070459 is the Win32 error 1113, no mapping for the character, in HRESULT form.
  EXPECT_NE(outcome.error->message().find(
                "Could not convert the file path to UTF-16 (status 0x80070459)."),
            std::string::npos)
      << outcome.error->message();
}

}  // namespace
}  // namespace tarvelo::test
