// The walk over scripted graphs: which filters count, which type stands for a pin, and which
// failures end the probe. Every probe is checked to leave nothing of the platform alive.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/media_blocks.h"
#include "tests/support/scripted_probe.h"

namespace {

using mediaplatform::testing::ScriptedFilter;
using mediaplatform::testing::ScriptedGraph;
using mediaplatform::testing::ScriptedMediaType;
using mediaplatform::testing::ScriptedPin;
using testblocks::AudioType;
using testblocks::VideoType;

class Walk : public testprobe::ScriptedProbeTest {};

ScriptedPin ConnectedOutput(ScriptedMediaType type) {
  return {.direction = PINDIR_OUTPUT, .connection = std::move(type)};
}

ScriptedPin UnconnectedOutput(ScriptedMediaType type) {
  return {.direction = PINDIR_OUTPUT, .offered = {std::move(type)}};
}

ScriptedPin ConnectedInput() {
  return {
      .direction = PINDIR_INPUT,
      .connection = ScriptedMediaType{.majortype = MEDIATYPE_Stream, .subtype = MEDIASUBTYPE_Avi}};
}

TEST_F(Walk, GraphWithoutFiltersKeepsTheDefaults) {
  const auto outcome = Probe(ScriptedGraph{.duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasAudio);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_EQ(outcome.record.videoWidth, -1);
}

struct NameCase {
  const char* label;
  std::u16string name;
  bool examined;
};

class WalkFilterName : public testprobe::ScriptedProbeTest,
                       public testing::WithParamInterface<NameCase> {};

// A filter whose only pin is an unconnected video output counts by its name alone.
TEST_P(WalkFilterName, DecidesWhetherUnconnectedPinsAreDescribed) {
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = GetParam().name,
                   .pins = {UnconnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}}},
      .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_EQ(outcome.record.hasVideo, GetParam().examined);
}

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
  std::vector<ScriptedPin> extraPins;
  bool examined;
};

class WalkConnectionTest : public testprobe::ScriptedProbeTest,
                           public testing::WithParamInterface<PinsCase> {};

// A filter with an unremarkable name counts only when all its pins are connected outputs.
TEST_P(WalkConnectionTest, DecidesWhetherAFilterIsExamined) {
  ScriptedFilter reader{.name = u"WM ASF Reader",
                        .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}};
  for (const auto& pin : GetParam().extraPins) reader.pins.push_back(pin);
  const auto outcome = Probe(ScriptedGraph{.filters = {reader}, .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_EQ(outcome.record.hasVideo, GetParam().examined);
}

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

TEST_F(Walk, FilterWithoutPinsContributesNothing) {
  const auto outcome = Probe(ScriptedGraph{.filters = {{.name = u"Null Renderer"}}, .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_FALSE(outcome.record.hasAudio);
}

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
  EXPECT_EQ(outcome.record.videoHeight, 240);
  EXPECT_TRUE(outcome.record.hasAudio);
  EXPECT_STREQ(outcome.record.audioFormat, "PCM");
  EXPECT_EQ(outcome.record.audioChannels, 2);
  EXPECT_TRUE(outcome.warnings.empty());
}

TEST_F(Walk, PassesOverInputPinsAndOtherMajorTypes) {
  ScriptedPin audioInput = ConnectedInput();
  audioInput.connection = AudioType(0x0001, 2);
  const auto outcome = Probe(ScriptedGraph{
      .filters = {{.name = u"AVI Splitter",
                   .pins = {audioInput,
                            UnconnectedOutput({.majortype = MEDIATYPE_Text,
                                               .formattype = FORMAT_WaveFormatEx,
                                               .format = testblocks::WaveFormat(1, 1)})}}},
      .duration = 0});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.record.hasAudio);
  EXPECT_FALSE(outcome.record.hasVideo);
  EXPECT_TRUE(outcome.warnings.empty());
}

// The walk status is that of the last media type acquisition: S_FALSE from a pin that offers
// no type at all, which is passed over without a failure.
TEST_F(Walk, PassesOverAPinThatOffersNoType) {
  const auto outcome = Probe(
      ScriptedGraph{.filters = {{.name = u"Wave Parser",
                                 .pins = {ConnectedOutput(AudioType(0x0055, 1)), ScriptedPin{}}}},
                    .duration = 0});
  EXPECT_EQ(outcome.status, S_FALSE);
  EXPECT_STREQ(outcome.record.audioFormat, "MPEGLAYER3");
  EXPECT_EQ(outcome.record.audioChannels, 1);
}

// A success other than S_OK from EnumMediaTypes ends that pin's acquisition with the status as
// it came, and is the walk status; the types it offers are not read.
TEST_F(Walk, KeepsAnotherSuccessOfEnumMediaTypes) {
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
  const char* failureId;
  const char* failureMessage;
};

class WalkFailure : public testprobe::ScriptedProbeTest,
                    public testing::WithParamInterface<FailureCase> {};

TEST_P(WalkFailure, EndsTheProbeWithTheFailingStatus) {
  const auto outcome = Probe(GetParam().graph);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_STREQ(outcome.record.failureId, GetParam().failureId);
  EXPECT_STREQ(outcome.record.failureMessage, GetParam().failureMessage);
}

const ScriptedFilter kDescribedSplitter{
    .name = u"Earlier Splitter",
    .pins = {ConnectedOutput(VideoType(MEDIASUBTYPE_RGB24, 320, 240))}};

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

}  // namespace
