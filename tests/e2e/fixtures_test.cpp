// Real files through the loader and the module, as a user probes them: one table of file to
// the struct (or error) that the module returns, as tarvelo-probe's JSON line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/host/json_writer.h"
#include "runtime/host/module_loader.h"
#include "runtime/host/zy_access.h"
#include "tests/support/live_counts.h"
#include "tests/support/case_label.h"

namespace {

struct FixtureCase {
  const char* name;
  const char* json;  // DATA stands for the fixture folder
};

// AVI and WAV files, read by the platform's own RIFF readers.
const std::string kRiffFolder = TARVELO_FIXTURE_DIR;
// Every other container, read through libavformat.
const std::string kAvformatFolder = TARVELO_FIXTURE_DIR "/avformat";

class Fixture : public testing::TestWithParam<FixtureCase> {
 public:
  // Probes the case's file in the folder and compares the call's JSON line.
  static void ExpectProbe(const std::string& folderPath, const FixtureCase& fixture);


 protected:
  static void SetUpTestSuite() { module_ = std::make_unique<korvid::LoadedModule>(TARVELO_MODULE_PATH); }
  static void TearDownTestSuite() {
    module_.reset();
    EXPECT_EQ(mediaplatform::testing::Live(), mediaplatform::testing::LiveCounts{});
  }

  static std::unique_ptr<korvid::LoadedModule> module_;
};

std::unique_ptr<korvid::LoadedModule> Fixture::module_;

std::string WithFolder(std::string json, const std::string& folder) {
  const std::string placeholder = "\"DATA\"";
  if (auto at = json.find(placeholder); at != std::string::npos)
    json.replace(at, placeholder.size(), "\"" + folder + "\"");
  return json;
}

void Fixture::ExpectProbe(const std::string& folderPath, const FixtureCase& fixture) {
  const korvid::ArrayOwner folder(zyCreateString(folderPath.c_str()));
  const korvid::ArrayOwner name(zyCreateString(fixture.name));
  const zyArray* inputs[] = {folder.get(), name.get()};
  {
    const korvid::CallOutcome outcome = module_->Call(inputs, 1);
    EXPECT_EQ(korvid::CallOutcomeJson(outcome), WithFolder(fixture.json, folderPath));
  }
  EXPECT_EQ(mediaplatform::testing::Live(), mediaplatform::testing::LiveCounts{});
  EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
}

class RiffFixture : public Fixture {};
class AvformatFixture : public Fixture {};

TEST_P(RiffFixture, GivesTheExpectedStruct) { ExpectProbe(kRiffFolder, GetParam()); }
TEST_P(AvformatFixture, GivesTheExpectedStruct) { ExpectProbe(kAvformatFolder, GetParam()); }

std::string CaseLabel(const testing::TestParamInfo<FixtureCase>& info) {
  return testsupport::CaseLabel(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RiffFixture,
    testing::Values(
        FixtureCase{"alaw_mono.wav",
                    R"json({"Filename":"alaw_mono.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"ALAW","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"audio_only.avi",
                    R"json({"Filename":"audio_only.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"clip with space.wav",
                    R"json({"Filename":"clip with space.wav","Path":"DATA","Duration":0.1,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"empty.avi",
                    R"json({"error":{"identifier":"KORVID:tarvelo:noFileInformation","message":"Could not get file information.\n    System error: The file cannot be played because its format is not supported."},"warnings":[]})json"},
        FixtureCase{"float_mono.wav",
                    R"json({"Filename":"float_mono.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"IEEE_FLOAT","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"float_stereo_bw64.wav",
                    R"json({"Filename":"float_stereo_bw64.wav","Path":"DATA","Duration":0.1,"Audio":{"Format":"UNKNOWN","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"ima_adpcm_half_fact.wav",
                    R"json({"Filename":"ima_adpcm_half_fact.wav","Path":"DATA","Duration":0.5085,"Audio":{"Format":"DVI_ADPCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"mjpeg_pcm.avi",
                    R"json({"Filename":"mjpeg_pcm.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"MJPG","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"müsik.wav",
                    R"json({"Filename":"müsik.wav","Path":"DATA","Duration":0.15,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"not_a_video.avi",
                    R"json({"error":{"identifier":"KORVID:tarvelo:noFileInformation","message":"Could not get file information.\n    System error: The file cannot be played because its format is not supported."},"warnings":[]})json"},
        FixtureCase{"pcm_6ch_extensible.wav",
                    R"json({"Filename":"pcm_6ch_extensible.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"UNKNOWN","NumberOfChannels":6},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_6ch_extensible_rf64.wav",
                    R"json({"Filename":"pcm_6ch_extensible_rf64.wav","Path":"DATA","Duration":0.1,"Audio":{"Format":"UNKNOWN","NumberOfChannels":6},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_stereo.wav",
                    R"json({"Filename":"pcm_stereo.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"rgb24_bottom_up.avi",
                    R"json({"Filename":"rgb24_bottom_up.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"RGB 24","Height":120,"Width":160},"warnings":[]})json"},
        FixtureCase{"rgb24_top_down.avi",
                    R"json({"Filename":"rgb24_top_down.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"RGB 24","Height":120,"Width":160},"warnings":[]})json"},
        FixtureCase{"rgb555.avi",
                    R"json({"Filename":"rgb555.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"RGB 555 (16 bit)","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"rgb565.avi",
                    R"json({"Filename":"rgb565.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"RGB 565 (16 bit)","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"streamed_pcm.wav",
                    R"json({"Filename":"streamed_pcm.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"truncated_data.wav",
                    R"json({"Filename":"truncated_data.wav","Path":"DATA","Duration":0.1,"Audio":{"Format":"PCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"truncated_float.wav",
                    R"json({"Filename":"truncated_float.wav","Path":"DATA","Duration":0.1,"Audio":{"Format":"IEEE_FLOAT","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"truncated_hdrl.avi",
                    R"json({"Filename":"truncated_hdrl.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"MJPG","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"two_video_two_audio.avi",
                    R"json({"Filename":"two_video_two_audio.avi","Path":"DATA","Duration":0.4,"Audio":{"Format":"ALAW","NumberOfChannels":2},"Video":{"Format":"YUY2","Height":12,"Width":16},"warnings":[]})json"},
        FixtureCase{"unfinished_capture.avi",
                    R"json({"Filename":"unfinished_capture.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"MJPG","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"unfinished_sizes.wav",
                    R"json({"Filename":"unfinished_sizes.wav","Path":"DATA","Duration":0.2,"Audio":{"Format":"PCM","NumberOfChannels":2},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"yuy2.avi",
                    R"json({"Filename":"yuy2.avi","Path":"DATA","Duration":0.2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"YUY2","Height":24,"Width":32},"warnings":[]})json"},
        FixtureCase{"missing.avi",
                    R"json({"error":{"identifier":"KORVID:tarvelo:fileNotFound","message":"Could not open file.\n    System error: The file or object could not be found."},"warnings":[]})json"}),
    CaseLabel);

INSTANTIATE_TEST_SUITE_P(
    Files, AvformatFixture,
    testing::Values(
        FixtureCase{"aac_vbr.aac",
                    R"json({"Filename":"aac_vbr.aac","Path":"DATA","Duration":3.065034,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"aac_vbr_id3.aac",
                    R"json({"Filename":"aac_vbr_id3.aac","Path":"DATA","Duration":3.065034,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"alaw.aifc",
                    R"json({"Filename":"alaw.aifc","Path":"DATA","Duration":0.32,"Audio":{"Format":"ALAW","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"float.aifc",
                    R"json({"Filename":"float.aifc","Path":"DATA","Duration":0.32,"Audio":{"Format":"IEEE_FLOAT","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"flv1_mp3.flv",
                    R"json({"Filename":"flv1_mp3.flv","Path":"DATA","Duration":0.37,"Audio":{"Format":"MPEGLAYER3","NumberOfChannels":1},"Video":{"Format":"FLV1","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"gsm.aifc",
                    R"json({"Filename":"gsm.aifc","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"h264_aac.mp4",
                    R"json({"Filename":"h264_aac.mp4","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"avc1","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"h264_hdmv.ts",
                    R"json({"Filename":"h264_hdmv.ts","Path":"DATA","Duration":0.32,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"H264","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"h264_mp3.mkv",
                    R"json({"Filename":"h264_mp3.mkv","Path":"DATA","Duration":0.345,"Audio":{"Format":"MPEGLAYER3","NumberOfChannels":1},"Video":{"Format":"H264","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"hevc_subtitles.mkv",
                    R"json({"Filename":"hevc_subtitles.mkv","Path":"DATA","Duration":0.32,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"HEVC","Height":64,"Width":64},"warnings":[]})json"},
        FixtureCase{"mp4v_late_video.mp4",
                    R"json({"Filename":"mp4v_late_video.mp4","Path":"DATA","Duration":3,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"mp4v","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mpeg1_few_stamps.mpg",
                    R"json({"Filename":"mpeg1_few_stamps.mpg","Path":"DATA","Duration":2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"MPEG1","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mpeg1_system.mpg",
                    R"json({"Filename":"mpeg1_system.mpg","Path":"DATA","Duration":0.330911,"Audio":{"Format":"MPEG","NumberOfChannels":1},"Video":{"Format":"MPEG1","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mpeg1_vbr.m1v",
                    R"json({"Filename":"mpeg1_vbr.m1v","Path":"DATA","Duration":2,"Audio":{"Format":"","NumberOfChannels":[]},"Video":{"Format":"MPEG1","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mpeg2_program.mpg",
                    R"json({"Filename":"mpeg2_program.mpg","Path":"DATA","Duration":0.325333,"Audio":{"Format":"DVM","NumberOfChannels":2},"Video":{"Format":"MPEG2","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mpeg2_transport.ts",
                    R"json({"Filename":"mpeg2_transport.ts","Path":"DATA","Duration":0.330022,"Audio":{"Format":"MPEG","NumberOfChannels":1},"Video":{"Format":"MPEG2","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"mulaw.au",
                    R"json({"Filename":"mulaw.au","Path":"DATA","Duration":0.32,"Audio":{"Format":"MULAW","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"notes.txt",
                    R"json({"error":{"identifier":"KORVID:tarvelo:noFileInformation","message":"Could not get file information.\n    System error: The file cannot be played because its format is not supported."},"warnings":[]})json"},
        FixtureCase{"pcm_none.aifc",
                    R"json({"Filename":"pcm_none.aifc","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_s16be.aiff",
                    R"json({"Filename":"pcm_s16be.aiff","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_s16be.au",
                    R"json({"Filename":"pcm_s16be.au","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_s16be.caf",
                    R"json({"Filename":"pcm_s16be.caf","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_s16le.w64",
                    R"json({"Filename":"pcm_s16le.w64","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"pcm_twos.aifc",
                    R"json({"Filename":"pcm_twos.aifc","Path":"DATA","Duration":0.32,"Audio":{"Format":"PCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"theora_vorbis.ogg",
                    R"json({"Filename":"theora_vorbis.ogg","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"theo","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"tone.8svx",
                    R"json({"Filename":"tone.8svx","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"tone.amr",
                    R"json({"Filename":"tone.amr","Path":"DATA","Duration":0.32,"Audio":{"Format":"NMS_VBXADPCM","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"tone.flac",
                    R"json({"Filename":"tone.flac","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"tone.mp2",
                    R"json({"Filename":"tone.mp2","Path":"DATA","Duration":0.3395,"Audio":{"Format":"MPEG","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"tone.mp3",
                    R"json({"Filename":"tone.mp3","Path":"DATA","Duration":0.365714,"Audio":{"Format":"MPEGLAYER3","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"tone_16sv.iff",
                    R"json({"Filename":"tone_16sv.iff","Path":"DATA","Duration":0.32,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"","Height":[],"Width":[]},"warnings":[]})json"},
        FixtureCase{"truncated_index.mp4",
                    R"json({"error":{"identifier":"KORVID:tarvelo:noFileInformation","message":"Could not get file information.\n    System error: The file format is not valid."},"warnings":[]})json"},
        FixtureCase{"truncated_tail.mkv",
                    R"json({"Filename":"truncated_tail.mkv","Path":"DATA","Duration":0.345,"Audio":{"Format":"MPEGLAYER3","NumberOfChannels":1},"Video":{"Format":"H264","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"vp9_opus.webm",
                    R"json({"Filename":"vp9_opus.webm","Path":"DATA","Duration":0.328,"Audio":{"Format":"UNKNOWN","NumberOfChannels":1},"Video":{"Format":"VP90","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"wmv2_wmav2.mkv",
                    R"json({"Filename":"wmv2_wmav2.mkv","Path":"DATA","Duration":0.384,"Audio":{"Format":"WMAUDIO","NumberOfChannels":1},"Video":{"Format":"WMV2","Height":48,"Width":64},"warnings":[]})json"},
        FixtureCase{"wmv2_wmav2.wmv",
                    R"json({"Filename":"wmv2_wmav2.wmv","Path":"DATA","Duration":0.384,"Audio":{"Format":"WMAUDIO","NumberOfChannels":1},"Video":{"Format":"WMV2","Height":48,"Width":64},"warnings":[]})json"}),
    CaseLabel);

}  // namespace
