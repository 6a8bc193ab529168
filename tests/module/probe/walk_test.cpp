// The walk over scripted graphs: which filters count, which type stands for a pin, and which
// failures end the probe. Every probe is checked to leave nothing of the platform alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scripted_platform/media_blocks.h"
#include "tests/support/scripted_platform/scripted_probe.h"

namespace tarvelo::test {
namespace {

// Scripts a graph of filters and pins, lets Probe walk it, and compares the status, the record
// and, in places, the exact calls made. A filter is examined when its name has a certain word or
// when it passes the connection test; its pins then go through a video pass and an audio pass,
// each overwriting what earlier pins left in the record. A second thread is the walk status, which
// successive steps replace and the probe returns. Each graph here has a duration, so that no
// duration warning mixes with the walk's results.
class Walk : public ScriptedProbeTest {};

// Holds a connection type and offers no others, so ConnectionMediaType alone supplies the type
// that is described.
ScriptedPin ConnectedOutput(ScriptedMediaType type) {
  return {.direction = PINDIR_OUTPUT, .connection = std::move(type)};
}

// With no connection type set, the pin fails the connection test; its type can be learned through
// EnumMediaTypes once the filter is examined on account of its name.
ScriptedPin UnconnectedOutput(ScriptedMediaType type) {
  return {.direction = PINDIR_OUTPUT, .offered = {std::move(type)}};
}

// The pin is connected on purpose: in the connection test its direction, not a missing connection,
// is then what rules the filter out. Its major type is neither video nor audio.
ScriptedPin ConnectedInput() {
  return {
      .direction = PINDIR_INPUT,
      .connection = ScriptedMediaType{.majortype = MEDIATYPE_Stream, .subtype = MEDIASUBTYPE_Avi}};
}

TEST_F(Walk, GraphWithoutFiltersKeepsTheDefaults) {
  // Zero is still a duration. Leaving the member unset would make the probe warn, which tests that
  // expect no warnings could not accept.
  const auto outcome = Probe(ScriptedGraph{.duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasAudio);
  EXPECT_FALSE(outcome.record.hasVideo);
  // The width stays at -1 when no video pin has been described, which keeps it distinct from any
  // real width.
  EXPECT_EQ(outcome.record.videoWidth, -1);
}

struct NameCase {
  const char* label;
  std::u16string name;
  // True when the pins of the filter are expected to be described, which shows as hasVideo because
  // the one pin offers video.
  bool examined;
};

class WalkFilterName : public ScriptedProbeTest, public testing::WithParamInterface<NameCase> {};

// A filter whose only pin is an unconnected video output counts by its name alone.
TEST_P(WalkFilterName, DecidesWhetherUnconnectedPinsAreDescribed) {
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = GetParam().name,
                   .pins = {UnconnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}}},
      .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_EQ(outcome.record.hasVideo, GetParam().examined);
}

// The words are matched with case and anywhere in the name. The name field of FILTER_INFO holds
// 128 units: 120 fillers and the 8 letters of "Splitter" fill it with no room for a terminator, so
// the search has to be bounded by the field's size. With 124 fillers, the 4 letters "Pars" end
// exactly at the field's limit, and nothing after it may complete the word.
INSTANTIATE_TEST_SUITE_P(
    Names, WalkFilterName,
    testing::Values(NameCase{"Splitter", u"AVI Splitter", true},
                    NameCase{"Parser", u"Wave Parser", true},
                    NameCase{"InsideLongerWord", u"XSplitterless", true},
                    NameCase{"ParserAtStart", u"Parsers of things", true},
                    NameCase{"LowerCaseSplitter", u"avi splitter", false},
                    NameCase{"LowerCaseParser", u"wave parser", false},
                    NameCase{"OtherName", u"Video Decoder", false}, NameCase{"Empty", u"", false},
                    NameCase{"FullFieldWithoutTerminator", std::u16string(120, u'x') + u"Splitter",
                             true},
                    NameCase{"WordCutByTheField", std::u16string(124, u'x') + u"Pars", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

struct PinsCase {
  const char* label;
  // Appended after a video output that passes the test by itself, so these pins alone decide the
  // outcome.
  std::vector<ScriptedPin> extraPins;
  bool examined;
};

class WalkConnectionTest : public ScriptedProbeTest,
                           public testing::WithParamInterface<PinsCase> {};

// A filter with an unremarkable name counts only when all its pins are connected outputs.
TEST_P(WalkConnectionTest, DecidesWhetherAFilterIsExamined) {
  // The name holds neither of the words that admit a filter, which leaves the decision to the
  // connection test.
  ScriptedFilter reader{.name = u"WM ASF Reader",
                        .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}};
  for (const auto& pin : GetParam().extraPins) reader.pins.push_back(pin);
  const auto outcome = Probe(ScriptedGraph{.filters = {reader}, .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  // The video sits on pin 0, yet a later pin can keep it out of the record: the test has to judge
  // the whole filter before any pin is described.
  EXPECT_EQ(outcome.record.hasVideo, GetParam().examined);
}

// The last two cases fail a call inside the connection test, with E_FAIL and E_UNEXPECTED, and the
// probe still returns S_OK. Such a failure merely means that the filter does not count; running
// out of memory is treated differently, as the failure table further down shows.
INSTANTIATE_TEST_SUITE_P(
    Pins, WalkConnectionTest,
    testing::Values(PinsCase{"AllConnectedOutputs", {ConnectedOutput(AudioType(0x0161, 2))}, true},
                    PinsCase{"OneInputPin", {ConnectedInput()}, false},
                    PinsCase{"OneUnconnectedOutput", {UnconnectedOutput(AudioType(1, 2))}, false},
                    PinsCase{
                        "DirectionUnreadable",
                        {ScriptedPin{.connection = AudioType(1, 2), .queryDirectionHr = E_FAIL}},
                        false},
                    PinsCase{"ConnectionTypeFails",
                             {ScriptedPin{.connection = AudioType(1, 2),
                                          .connectionMediaTypeHr = E_UNEXPECTED}},
                             false}),
    [](const testing::TestParamInfo<PinsCase>& info) { return info.param.label; });

// With no pins, the condition that all pins be connected outputs is met by default, but the passes
// then have nothing to read. The filter leaves the record and the status untouched either way.
TEST_F(Walk, FilterWithoutPinsContributesNothing) {
  const auto outcome = Probe(ScriptedGraph{.filters = {{.name = u"Null Renderer"}}, .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_FALSE(outcome.record.hasAudio);
}

// The connected input would fail the connection test, but the name admits the filter before that
// test matters. The passes then skip the input and take one stream each.
TEST_F(Walk, DescribesVideoThenAudioOfASplitter) {
  const auto outcome = Probe(
      ScriptedGraph{.filters = {{.name = u"AVI Splitter",
                                 .pins = {ConnectedInput(),
                                          ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, -240)),
                                          ConnectedOutput(AudioType(0x0001, 2))}}},
                    .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_TRUE(outcome.record.hasVideo);
  EXPECT_STREQ(outcome.record.videoFormat, "RGB 24");
  EXPECT_EQ(outcome.record.videoWidth, 320);
  // The type was built with a height of -240, the sign convention for a bitmap stored top row
  // first; the record keeps the magnitude.
  EXPECT_EQ(outcome.record.videoHeight, 240);
  EXPECT_TRUE(outcome.record.hasAudio);
  EXPECT_STREQ(outcome.record.audioFormat, "PCM");
  EXPECT_EQ(outcome.record.audioChannels, 2);
  EXPECT_TRUE(outcome.warnings.empty());
}

TEST_F(Walk, PassesOverInputPinsAndOtherMajorTypes) {
  // Giving the input pin a genuine audio type leaves its direction as the one reason for passing
  // over it.
  ScriptedPin audioInput = ConnectedInput();
  audioInput.connection = AudioType(0x0001, 2);
  // The second pin carries a wave format block and the matching format type under a text major
  // type. Choosing audio by the format type instead of the major type would wrongly set hasAudio
  // here.
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = u"AVI Splitter",
                   .pins = {audioInput, UnconnectedOutput({.majortype = MEDIATYPE_Text,
                                                           .formattype = FORMAT_WaveFormatEx,
                                                           .format = WaveFormat(1, 1)})}}},
      .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasAudio);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_TRUE(outcome.warnings.empty());
}

// The walk status is that of the last media type acquisition: S_FALSE from a pin that offers
// no type at all, which is passed over without a failure.
TEST_F(Walk, PassesOverAPinThatOffersNoType) {
  // The pin without types comes last, so no later acquisition replaces its S_FALSE. In the other
  // order the audio pin would leave S_OK.
  const auto outcome = Probe(
      ScriptedGraph{.filters = {{.name = u"Wave Parser",
                                 .pins = {ConnectedOutput(AudioType(0x0055, 1)), ScriptedPin{}}}},
                    .duration = 0});
  EXPECT_EQ(outcome.status, S_FALSE);
  // Passing over a pin does not clear the record: the description from pin 0 survives, with format
  // tag 0x0055 named as MPEGLAYER3.
  EXPECT_STREQ(outcome.record.audioFormat, "MPEGLAYER3");
  EXPECT_EQ(outcome.record.audioChannels, 1);
}

// A success other than S_OK from EnumMediaTypes ends that pin's acquisition with the status as
// it came, and is the walk status; the types it offers are not read.
TEST_F(Walk, KeepsAnotherSuccessOfEnumMediaTypes) {
  // An HRESULT with its top bit clear is a success, so 2 passes a SUCCEEDED check but differs from
  // both S_OK and S_FALSE. Code that compared with S_OK alone would have to treat it as a failure.
  constexpr HRESULT kOtherSuccess = 2;
  const auto outcome =
      Probe(ScriptedGraph{.filters = {{.name = u"Wave Parser",
                                       .pins = {ScriptedPin{.offered = {AudioType(0x0001, 2)},
                                                            .enumMediaTypesHr = kOtherSuccess}}}},
                          .duration = 0});
  EXPECT_EQ(outcome.status, kOtherSuccess);
  EXPECT_FALSE(outcome.record.hasAudio);
  EXPECT_EQ(outcome.record.failureId, nullptr);
}

// Each described pin overwrites all the fields of its kind. Video goes from 640x480 to 160x120
// with the second filter; the audio channels go 6, then 1, then 2, since the second filter has two
// audio pins. Nothing is merged, and the first match does not end the walk.
TEST_F(Walk, LaterFilterAndLaterPinWin) {
  const auto outcome = Probe(
      ScriptedGraph{.filters = {{.name = u"First Splitter",
                                 .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB565, 640, 480)),
                                          ConnectedOutput(AudioType(0x1500, 6))}},
                                {.name = u"Second Splitter",
                                 .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB8, 160, 120)),
                                          ConnectedOutput(AudioType(0x0006, 1)),
                                          ConnectedOutput(AudioType(0x0001, 2))}}},
                    .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_STREQ(outcome.record.videoFormat, "RGB 8");
  EXPECT_EQ(outcome.record.videoWidth, 160);
  EXPECT_EQ(outcome.record.videoHeight, 120);
  EXPECT_STREQ(outcome.record.audioFormat, "PCM");
  EXPECT_EQ(outcome.record.audioChannels, 2);
}

// A media type can carry an interface pointer that its receiver must release along with the format
// block. The connected video covers types from ConnectionMediaType, the unconnected audio those
// from EnumMediaTypes. The leak check is made by Probe, so the expectations below just confirm
// that both types were really read.
TEST_F(Walk, ReleasesTheUnknownOfEveryMediaType) {
  auto video = VideoType(MEDIASUBTYPE_RGB24, 32, 24);
  video.withUnknown = true;
  auto audio = AudioType(1, 2);
  audio.withUnknown = true;
  const auto outcome =
      Probe(ScriptedGraph{.filters = {{.name = u"AVI Splitter",
                                       .pins = {ConnectedOutput(video), UnconnectedOutput(audio)}}},
                          .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_TRUE(outcome.record.hasVideo);
  EXPECT_TRUE(outcome.record.hasAudio);
}

// A failing QueryFilterInfo does not end the probe; the filter is treated as having no matching
// name. The first filter then falls out because its pin is unconnected, and the second still
// counts because its single pin is a connected output.
TEST_F(Walk, NameUnreadableLeavesOnlyTheConnectionTest) {
  const auto outcome = Probe(
      ScriptedGraph{.filters = {{.name = u"AVI Splitter",
                                 .pins = {UnconnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24))},
                                 .queryFilterInfoHr = E_FAIL},
                                {.name = u"Wave Parser",
                                 .pins = {ConnectedOutput(AudioType(1, 2))},
                                 .queryFilterInfoHr = E_FAIL}},
                    .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_TRUE(outcome.record.hasAudio);
}

// The enumerator hands out one filter and then fails. The walk takes this as the end of the list,
// so the status stays S_OK from the last pin read; a width of 160 would mean that the second
// filter had been reached after all.
TEST_F(Walk, FilterEnumeratorFailingPartWayEndsTheWalkWithSuccess) {
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = u"First Splitter",
                   .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}},
                  {.name = u"Second Splitter",
                   .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB8, 160, 120))}}},
      .duration = 0,
      .filterNextFailsAfter = 1,
      .filterNextHr = E_UNEXPECTED});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_EQ(outcome.record.videoWidth, 320);
}

struct FailureCase {
  const char* label;
  ScriptedGraph graph;
  HRESULT status;
  // Names the stage that failed: the general id for enumerating filters or pins and for the
  // connection test, and separate ids for the video and the audio pass.
  const char* failureId;
  const char* failureMessage;
};

class WalkFailure : public ScriptedProbeTest, public testing::WithParamInterface<FailureCase> {};

// The status must arrive as the platform gave it, whatever id is recorded. Of the failures in the
// connection test, E_OUTOFMEMORY ends the probe, whereas the ones in the connection table above
// leave it at S_OK.
TEST_P(WalkFailure, EndsTheProbeWithTheFailingStatus) {
  const auto outcome = Probe(GetParam().graph);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_STREQ(outcome.record.failureId, GetParam().failureId);
  EXPECT_STREQ(outcome.record.failureMessage, GetParam().failureMessage);
}

// Placed before the failing filter in several cases, so that a stream has already been described
// with success. The later failure must still decide the status and fill in the failure id.
const ScriptedFilter kDescribedSplitter{
    .name = u"Earlier Splitter",
    .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}};

// The video pass comes first and acquires the type of every pin, so a type that always fails is
// reported as a video failure even on an audio pin. To reach the audio id, the failure starts at
// call 2: the name "Wave Parser" skips the connection test, call 1 belongs to the video pass and
// succeeds, and call 2 belongs to the audio pass. If the connection test ran for that filter, the
// call numbers would shift by one.
INSTANTIATE_TEST_SUITE_P(
    Failures, WalkFailure,
    testing::Values(
        FailureCase{"EnumFilters",
                    {.duration = 0, .enumFiltersHr = E_OUTOFMEMORY},
                    E_OUTOFMEMORY,
                    "KORVID:tarvelo:noFileInformation",
                    "Could not get file information."},
        FailureCase{"EnumPins",
                    {.filters = {kDescribedSplitter, {.name = u"Other", .enumPinsHr = E_FAIL}},
                     .duration = 0},
                    E_FAIL,
                    "KORVID:tarvelo:noFileInformation",
                    "Could not get file information."},
        FailureCase{
            "EnumPinsWithItsOwnStatus",
            {.filters = {kDescribedSplitter, {.name = u"Other", .enumPinsHr = VFW_E_NOT_IN_GRAPH}},
             .duration = 0},
            VFW_E_NOT_IN_GRAPH,
            "KORVID:tarvelo:noFileInformation",
            "Could not get file information."},
        FailureCase{"ConnectionTestShortOfMemory",
                    {.filters = {kDescribedSplitter,
                                 {.name = u"WM ASF Reader",
                                  .pins = {ScriptedPin{.direction = PINDIR_OUTPUT,
                                                       .connection = AudioType(0x0161, 2),
                                                       .connectionMediaTypeHr = E_OUTOFMEMORY}}}},
                     .duration = 0},
                    E_OUTOFMEMORY,
                    "KORVID:tarvelo:noFileInformation",
                    "Could not get file information."},
        FailureCase{"ConnectionTypeOnAnAudioPin",
                    {.filters = {kDescribedSplitter,
                                 {.name = u"AVI Splitter",
                                  .pins = {ScriptedPin{.connection = AudioType(1, 2),
                                                       .connectionMediaTypeHr = E_UNEXPECTED}}}},
                     .duration = 0},
                    E_UNEXPECTED,
                    "KORVID:tarvelo:videoFailed",
                    "Could not get video information."},
        FailureCase{"ConnectionTypeOnlyInTheAudioPass",
                    {.filters = {{.name = u"Wave Parser",
                                  .pins = {ScriptedPin{.connection = AudioType(1, 2),
                                                       .connectionMediaTypeHr = E_FAIL,
                                                       .connectionMediaTypeHrFromCall = 2}}}},
                     .duration = 0},
                    E_FAIL,
                    "KORVID:tarvelo:audioFailed",
                    "Could not get audio information."},
        FailureCase{"OfferedTypesOfAnUnconnectedPin",
                    {.filters = {{.name = u"AVI Splitter",
                                  .pins = {ScriptedPin{.enumMediaTypesHr = E_OUTOFMEMORY}}}},
                     .duration = 0},
                    E_OUTOFMEMORY,
                    "KORVID:tarvelo:videoFailed",
                    "Could not get video information."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

// The calls that one filter's objects received, in order: those whose record starts with its name.
std::vector<std::string> CallsOf(const std::string& filterName) {
  std::vector<std::string> calls;
  // The filter keeps the order of the log, which the comparison depends on. Matching by prefix
  // takes in the filter's own records and those of its pins, such as "Mux pin 0: ...", and also a
  // longer name such as "Mux Splitter".
  std::ranges::copy_if(ScriptedCalls(), std::back_inserter(calls),
                       [&](const std::string& call) { return call.starts_with(filterName); });
  return calls;
}

struct CallOrderCase {
  const char* label;
  ScriptedFilter filter;  // named "Mux..."
  // The complete list, compared as a whole: a repeated, missing or additional call fails the case
  // as much as a changed order does.
  std::vector<std::string> calls;
};

class WalkCallOrder : public ScriptedProbeTest,
                      public testing::WithParamInterface<CallOrderCase> {};

// The connection test asks each pin for its connection type and only then, when it has one,
// for its direction; each pass asks for the type, the offered type of an unconnected pin, and
// then the direction.
TEST_P(WalkCallOrder, AsksEachPinInTurn) {
  const auto outcome = Probe(ScriptedGraph{.filters = {GetParam().filter}, .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_EQ(CallsOf("Mux"), GetParam().calls);
}

// One sweep over two connected pins, finishing pin 0 before pin 1 is touched. The connection test
// and both passes make the same four calls, because a connected pin is not asked for its offered
// types.
const std::vector<std::string> kPinsOneByOne = {
    "Mux pin 0: ConnectionMediaType", "Mux pin 0: QueryDirection", "Mux pin 1: ConnectionMediaType",
    "Mux pin 1: QueryDirection"};

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> calls;
  // The strings are moved out of the by-value argument. Building that argument copied
  // kPinsOneByOne, so the constant stays intact and can appear several times in one call.
  for (auto& part : parts) std::ranges::move(part, std::back_inserter(calls));
  return calls;
}

// The first list has 2 + 3 * 4 = 14 calls. An input pin stops the connection test after its
// direction, an unconnected pin already after its type; later pins are then never asked and no
// pass follows. A matching name skips the test, leaving 2 + 2 * 3 = 8 calls. EnumPins appears once
// in every list, so the test and the passes have to share one enumeration, and calling it again
// for each pass would break all the cases where passes run.
INSTANTIATE_TEST_SUITE_P(
    Calls, WalkCallOrder,
    testing::Values(
        CallOrderCase{"AllConnectedOutputs",
                      {.name = u"Mux",
                       .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24)),
                                ConnectedOutput(AudioType(1, 2))}},
                      Joined({{"Mux: QueryFilterInfo", "Mux: EnumPins"},
                              kPinsOneByOne,  // the connection test
                              kPinsOneByOne,  // the video pass
                              kPinsOneByOne})},
        CallOrderCase{
            "InputPinEndsTheConnectionTest",
            {.name = u"Mux",
             .pins = {ConnectedInput(), ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24))}},
            {"Mux: QueryFilterInfo", "Mux: EnumPins", "Mux pin 0: ConnectionMediaType",
             "Mux pin 0: QueryDirection"}},
        CallOrderCase{"UnconnectedPinEndsItBeforeItsDirection",
                      {.name = u"Mux",
                       .pins = {UnconnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24)),
                                ConnectedOutput(AudioType(1, 2))}},
                      {"Mux: QueryFilterInfo", "Mux: EnumPins", "Mux pin 0: ConnectionMediaType"}},
        CallOrderCase{
            "SplitterByNameGoesStraightToThePasses",
            {.name = u"Mux Splitter",
             .pins = {UnconnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24))}},
            {"Mux Splitter: QueryFilterInfo", "Mux Splitter: EnumPins",
             "Mux Splitter pin 0: ConnectionMediaType", "Mux Splitter pin 0: EnumMediaTypes",
             "Mux Splitter pin 0: QueryDirection", "Mux Splitter pin 0: ConnectionMediaType",
             "Mux Splitter pin 0: EnumMediaTypes", "Mux Splitter pin 0: QueryDirection"}}),
    [](const testing::TestParamInfo<CallOrderCase>& info) { return info.param.label; });

// A success that is neither S_OK nor S_FALSE, as a step of the walk may give it.
constexpr HRESULT kOtherSuccess = 2;

struct OtherSuccessCase {
  const char* label;
  ScriptedGraph graph;
  HRESULT status;
  // Separates an examined filter from one that was left out, which the status by itself cannot do.
  bool hasVideo;
};

class WalkOtherSuccess : public ScriptedProbeTest,
                         public testing::WithParamInterface<OtherSuccessCase> {};

// The walk status starts as that of EnumFilters and is replaced by that of every EnumPins and
// of every media type acquisition; the connection test leaves it alone.
TEST_P(WalkOtherSuccess, IsTheStatusOfTheLastStepThatSetsIt) {
  const auto outcome = Probe(GetParam().graph);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.record.hasVideo, GetParam().hasVideo);
  // A success code other than S_OK may be returned, but it must not be recorded as a failure.
  EXPECT_EQ(outcome.record.failureId, nullptr);
}

// The connection test reads this pin's type, and its S_FALSE does not reach the walk status.
ScriptedPin InputWhoseTypeComesWith(HRESULT status) {
  ScriptedPin pin = ConnectedInput();
  pin.connectionMediaTypeHr = status;
  return pin;
}

// The pin supplies its type together with the given status, and the type is still described. That
// differs from EnumMediaTypes, where a success other than S_OK stops the acquisition before a type
// is read.
ScriptedPin VideoOutputWhoseTypeComesWith(HRESULT status) {
  ScriptedPin pin = ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24));
  pin.connectionMediaTypeHr = status;
  return pin;
}

// In the third case EnumPins gives 2 and the connection test then sees S_FALSE, yet 2 is returned,
// which shows that the test keeps its statuses to itself. In the fourth the passes read a pin with
// S_OK and so replace the 2. In the last two the final pin of the audio pass decides: the video
// pin itself leaves 2, while an audio pin after it brings the status back to S_OK.
INSTANTIATE_TEST_SUITE_P(
    Steps, WalkOtherSuccess,
    testing::Values(
        OtherSuccessCase{"EnumFiltersOfAGraphWithoutFilters",
                         {.duration = 0, .enumFiltersHr = kOtherSuccess},
                         kOtherSuccess,
                         false},
        OtherSuccessCase{"EnumFiltersReplacedByEnumPins",
                         {.filters = {{.name = u"Other", .pins = {ConnectedInput()}}},
                          .duration = 0,
                          .enumFiltersHr = kOtherSuccess},
                         S_OK,
                         false},
        OtherSuccessCase{"EnumPinsOfAFilterNotExamined",
                         {.filters = {{.name = u"Other",
                                       .pins = {InputWhoseTypeComesWith(S_FALSE)},
                                       .enumPinsHr = kOtherSuccess}},
                          .duration = 0},
                         kOtherSuccess,
                         false},
        OtherSuccessCase{
            "EnumPinsReplacedByAPinsType",
            {.filters = {{.name = u"AVI Splitter",
                          .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 32, 24))},
                          .enumPinsHr = kOtherSuccess}},
             .duration = 0},
            S_OK,
            true},
        OtherSuccessCase{"ConnectionMediaTypeOfTheLastPin",
                         {.filters = {{.name = u"AVI Splitter",
                                       .pins = {VideoOutputWhoseTypeComesWith(kOtherSuccess)}}},
                          .duration = 0},
                         kOtherSuccess,
                         true},
        OtherSuccessCase{"ConnectionMediaTypeReplacedByALaterPin",
                         {.filters = {{.name = u"AVI Splitter",
                                       .pins = {VideoOutputWhoseTypeComesWith(kOtherSuccess),
                                                ConnectedOutput(AudioType(1, 2))}}},
                          .duration = 0},
                         S_OK,
                         true}),
    [](const testing::TestParamInfo<OtherSuccessCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tarvelo::test
