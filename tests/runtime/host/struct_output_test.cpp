// Structs as the command writes them: a JSON line per call and the readable display.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/host_api.h"
#include "runtime/host/json_writer.h"
#include "runtime/host/readable_writer.h"
#include "tests/runtime/host/releases_everything.h"

namespace tarvelo::test {
namespace {

using korvid::ArrayOwner;

// Returns a 1-by-1 struct with the given fields, all unset.
ArrayOwner MakeStruct(std::initializer_list<const char*> names) {
  // The vector gives the call one contiguous array of names together with its count. An empty list
  // is allowed: it gives a struct with zero fields, which a JSON test below expects to be written
  // as {}.
  std::vector<const char*> fields(names);
  return ArrayOwner(zyCreateStructMatrix_730(1, 1, static_cast<int>(fields.size()), fields.data()));
}

// Returns a result shaped like the module's: no audio, a described video stream.
ArrayOwner MakeResult() {
  ArrayOwner audio = MakeStruct({"Format", "NumberOfChannels"});
  zySetField_730(audio.get(), 0, "Format", zyCreateString(""));
  // A 0-by-0 matrix stands for a number that is not known. Both writers show it as [], unlike the
  // empty text in Format, which keeps its quotes.
  zySetField_730(audio.get(), 0, "NumberOfChannels", zyCreateDoubleMatrix_730(0, 0, zyREAL));
  ArrayOwner video = MakeStruct({"Format", "Height", "Width"});
  zySetField_730(video.get(), 0, "Format", zyCreateString("MP\xC3\xA9G\x01"));
  zySetField_730(video.get(), 0, "Height", zyCreateDoubleScalar(240));
  zySetField_730(video.get(), 0, "Width", zyCreateDoubleScalar(320));
  ArrayOwner result = MakeStruct({"Filename", "Path", "Duration", "Audio", "Video"});
  zySetField_730(result.get(), 0, "Filename", zyCreateString("b.avi"));
  zySetField_730(result.get(), 0, "Path", zyCreateString("C:\\m"));
  zySetField_730(result.get(), 0, "Duration", zyCreateDoubleScalar(12.5));
  // release() gives up the owner's claim, so that the result alone holds the nested struct. With
  // get() two holders would free the same array.
  zySetField_730(result.get(), 0, "Audio", audio.release());
  zySetField_730(result.get(), 0, "Video", video.release());
  return result;
}

using StructOutput = ReleasesEverything<>;

TEST_F(StructOutput, JsonLineFollowsTheFieldOrderAndEndsWithTheWarnings) {
  korvid::CallOutcome outcome;
  outcome.result = MakeResult();
  outcome.warnings = {{"KORVID:tarvelo:GetTarvelo", "No \"duration\"."}};
  // The Video part is an ordinary literal, because a raw one would keep \xC3\xA9 as eight
  // characters instead of two bytes. The warnings come after the last field, inside the same
  // object.
  EXPECT_EQ(
      korvid::CallOutcomeJson(outcome, {"C:\\m", "b.avi"}),
      R"({"Filename":"b.avi","Path":"C:\\m","Duration":12.5,)"
      R"("Audio":{"Format":"","NumberOfChannels":[]},)"
      "\"Video\":{\"Format\":\"MP\xC3\xA9G\\u0001\",\"Height\":240,\"Width\":320},"
      R"("warnings":[{"identifier":"KORVID:tarvelo:GetTarvelo","message":"No \"duration\"."}]})");
}

// With no result set, Filename and Path are taken from the second argument. It holds the folder
// first, yet the line starts with the file name. The carriage return in the name and the line
// break in the message must appear as \r and \n, since a real break would split the one line of
// the call.
TEST_F(StructOutput, JsonLineOfAnErrorStartsWithTheFileAndKeepsTheLineBreakEscaped) {
  korvid::CallOutcome outcome;
  outcome.error = korvid::HostError("KORVID:tarvelo:fileNotFound",
                                    "Could not open file.\n    System error: gone.");
  outcome.warnings = {{"Fake:warned", "Warned."}};
  EXPECT_EQ(korvid::CallOutcomeJson(outcome, {"C:\\m", "phone.mp4\r"}),
            R"({"Filename":"phone.mp4\r","Path":"C:\\m",)"
            R"("error":{"identifier":"KORVID:tarvelo:fileNotFound",)"
            R"("message":"Could not open file.\n    System error: gone."},)"
            R"("warnings":[{"identifier":"Fake:warned","message":"Warned."}]})");
}

TEST_F(StructOutput, JsonValueOfUnsetFieldsAndNonFiniteNumbersStaysValid) {
  // Only two of the three fields are set below; Unset keeps no array at all and must still give
  // [], not a missing key.
  ArrayOwner record = MakeStruct({"Unset", "Infinite", "Empty"});
  // JSON has no notation for infinity, so null takes its place.
  zySetField_730(record.get(), 0, "Infinite",
                 zyCreateDoubleScalar(std::numeric_limits<double>::infinity()));
  zySetField_730(record.get(), 0, "Empty", MakeStruct({}).release());
  std::string out;
  korvid::AppendJsonValue(out, record.get());
  EXPECT_EQ(out, R"({"Unset":[],"Infinite":null,"Empty":{}})");
}

TEST_F(StructOutput, ReadableDisplayIndentsNestedStructsAndEscapesBytes) {
  const ArrayOwner result = MakeResult();
  std::string out;
  // The depth of 0 puts the outer fields at the margin; the fields of Audio and Video move in by
  // four spaces.
  korvid::AppendReadableStruct(out, result.get(), 0);
  EXPECT_EQ(out,
            "Filename: 'b.avi'\n"
            "Path: 'C:\\\\m'\n"
            "Duration: 12.5\n"
            "Audio:\n"
            "    Format: ''\n"
            "    NumberOfChannels: []\n"
            "Video:\n"
            "    Format: 'MP\xC3\xA9G\\x01'\n"
            "    Height: 240\n"
            "    Width: 320\n");
}

}  // namespace
}  // namespace tarvelo::test
