// The result struct's builders on a scripted host that records its calls: the order in which
// the struct and its values are made and stored, and that every array made is owned at the end.
#include "module/entry/result_struct.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/record/probe_record.h"
#include "tests/support/host/scripted_host.h"

namespace tarvelo::test {
namespace {

struct BuildCase {
  const char* label;
  bool described;                       // whether an audio and a video stream were described
  std::vector<std::string> subStructs;  // the calls that make the Audio and the Video struct
};

class ResultStructCalls : public testing::TestWithParam<BuildCase> {};

const std::vector<std::string> kOuterStruct = {
    "zyCreateStructMatrix_730 Filename,Path,Duration,Audio,Video"};
const std::vector<std::string> kOuterFields = {
    "zyCreateString clip.avi", "zySetField_730 Filename",  "zyCreateString C:\\media",
    "zySetField_730 Path",     "zyCreateDoubleScalar 1.5", "zySetField_730 Duration",
    "zySetField_730 Audio",    "zySetField_730 Video"};

// The outer struct first, then the Audio and the Video structs whole, and only then the values
// of the outer struct's fields, each made and stored in the fields' order.
TEST_P(ResultStructCalls, MakesTheSubStructsBeforeTheOuterFields) {
  ProbeRecord record;
  InitProbeRecord(record);
  record.fileName = "clip.avi";
  record.folder = "C:\\media";
  record.duration = 1.5;
  if (GetParam().described) {
    record.hasAudio = true;
    record.audioChannels = 2;
    StoreName(record.audioFormat, "PCM", 3);
    record.hasVideo = true;
    record.videoWidth = 320;
    record.videoHeight = 240;
    StoreName(record.videoFormat, "RGB 24", 6);
  }
  ClearScriptedHostCalls();
  BuildResultStruct(record).reset();
  std::vector<std::string> calls = kOuterStruct;
  calls.insert(calls.end(), GetParam().subStructs.begin(), GetParam().subStructs.end());
  calls.insert(calls.end(), kOuterFields.begin(), kOuterFields.end());
  EXPECT_EQ(ScriptedHostCalls(), calls);
  EXPECT_EQ(LiveScriptedHostArrays(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ResultStructCalls,
    testing::Values(
        BuildCase{
            "Described",
            true,
            {"zyCreateStructMatrix_730 Format,NumberOfChannels", "zyCreateString PCM",
             "zySetField_730 Format", "zyCreateDoubleScalar 2", "zySetField_730 NumberOfChannels",
             "zyCreateStructMatrix_730 Format,Height,Width", "zyCreateString RGB 24",
             "zySetField_730 Format", "zyCreateDoubleScalar 240", "zySetField_730 Height",
             "zyCreateDoubleScalar 320", "zySetField_730 Width"}},
        BuildCase{
            "NothingDescribed",
            false,
            {"zyCreateStructMatrix_730 Format,NumberOfChannels", "zyCreateString ",
             "zySetField_730 Format", "zyCreateDoubleMatrix_730 0x0",
             "zySetField_730 NumberOfChannels", "zyCreateStructMatrix_730 Format,Height,Width",
             "zyCreateString ", "zySetField_730 Format", "zyCreateDoubleMatrix_730 0x0",
             "zySetField_730 Height", "zyCreateDoubleMatrix_730 0x0", "zySetField_730 Width"}}),
    [](const testing::TestParamInfo<BuildCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tarvelo::test
