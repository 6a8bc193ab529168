#include "module/entry/result_struct.h"

#include <cstddef>

namespace {

// Returns a new 1-by-1 struct with the given fields, in order.
template <std::size_t N>
HostArrayOwner CreateStruct(const char* (&&fieldNames)[N]) {
  return HostArrayOwner(zyCreateStructMatrix_730(1, 1, static_cast<int>(N), fieldNames));
}

HostArrayOwner CreateEmptyDouble() {
  return HostArrayOwner(zyCreateDoubleMatrix_730(0, 0, zyREAL));
}
HostArrayOwner CreateString(const char* text) { return HostArrayOwner(zyCreateString(text)); }
HostArrayOwner CreateScalar(double value) { return HostArrayOwner(zyCreateDoubleScalar(value)); }

// Stores the value in a field of the struct, which owns it from then on (also when the host
// refuses it).
void SetField(const HostArrayOwner& structArray, const char* name, HostArrayOwner value) {
  zySetField_730(structArray.get(), 0, name, value.release());
}

// Returns a new 1-by-1 struct with Format and NumberOfChannels.
HostArrayOwner BuildAudioStruct(const ProbeRecord& record) {
  HostArrayOwner audio = CreateStruct({"Format", "NumberOfChannels"});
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
HostArrayOwner BuildVideoStruct(const ProbeRecord& record) {
  HostArrayOwner video = CreateStruct({"Format", "Height", "Width"});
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

HostArrayOwner BuildResultStruct(const ProbeRecord& record) {
  HostArrayOwner result = CreateStruct({"Filename", "Path", "Duration", "Audio", "Video"});
  SetField(result, "Filename", CreateString(record.fileName));
  SetField(result, "Path", CreateString(record.folder));
  SetField(result, "Duration", CreateScalar(record.duration));
  SetField(result, "Audio", BuildAudioStruct(record));
  SetField(result, "Video", BuildVideoStruct(record));
  return result;
}
