#include "module/entry/result_struct.h"

#include <cstddef>
#include <utility>

namespace {

// Returns a new 1-by-1 struct with the given fields, in order.
template <std::size_t N>
korvid::ArrayOwner CreateStruct(const char* (&&fieldNames)[N]) {
  return korvid::ArrayOwner(zyCreateStructMatrix_730(1, 1, static_cast<int>(N), fieldNames));
}

korvid::ArrayOwner CreateEmptyDouble() {
  return korvid::ArrayOwner(zyCreateDoubleMatrix_730(0, 0, zyREAL));
}
korvid::ArrayOwner CreateString(const char* text) {
  return korvid::ArrayOwner(zyCreateString(text));
}
korvid::ArrayOwner CreateScalar(double value) {
  return korvid::ArrayOwner(zyCreateDoubleScalar(value));
}

// Stores the value in a field of the struct, which owns it from then on (also when the host
// refuses it).
void SetField(const korvid::ArrayOwner& structArray, const char* name, korvid::ArrayOwner value) {
  zySetField_730(structArray.get(), 0, name, value.release());
}

// Returns a new 1-by-1 struct with Format and NumberOfChannels.
korvid::ArrayOwner BuildAudioStruct(const ProbeRecord& record) {
  korvid::ArrayOwner audio = CreateStruct({"Format", "NumberOfChannels"});
  if (record.hasAudio) {
    SetField(audio, "Format", CreateString(record.audioFormat));
    SetField(audio, "NumberOfChannels", CreateScalar(record.audioChannels));
  } else {
    SetField(audio, "Format", CreateString(""));
    SetField(audio, "NumberOfChannels", CreateEmptyDouble());
  }
  return audio;
}

// Returns a new 1-by-1 struct with Format, Height and Width.
korvid::ArrayOwner BuildVideoStruct(const ProbeRecord& record) {
  korvid::ArrayOwner video = CreateStruct({"Format", "Height", "Width"});
  if (record.hasVideo) {
    SetField(video, "Format", CreateString(record.videoFormat));
    SetField(video, "Height", CreateScalar(record.videoHeight));
    SetField(video, "Width", CreateScalar(record.videoWidth));
  } else {
    SetField(video, "Format", CreateString(""));
    SetField(video, "Height", CreateEmptyDouble());
    SetField(video, "Width", CreateEmptyDouble());
  }
  return video;
}

}  // namespace

korvid::ArrayOwner BuildResultStruct(const ProbeRecord& record) {
  korvid::ArrayOwner result = CreateStruct({"Filename", "Path", "Duration", "Audio", "Video"});
  // The sub-structs are made whole before any field is set; their owners hold them until then.
  korvid::ArrayOwner audio = BuildAudioStruct(record);
  korvid::ArrayOwner video = BuildVideoStruct(record);
  SetField(result, "Filename", CreateString(record.fileName));
  SetField(result, "Path", CreateString(record.folder));
  SetField(result, "Duration", CreateScalar(record.duration));
  SetField(result, "Audio", std::move(audio));
  SetField(result, "Video", std::move(video));
  return result;
}
