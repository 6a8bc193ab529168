#include "module/entry/result_struct.h"

#include <cstddef>

namespace {

// Returns a new 1-by-1 struct with the given fields, in order.
template <std::size_t N>
zyArray* CreateStruct(const char* (&&fieldNames)[N]) {
  return zyCreateStructMatrix_730(1, 1, static_cast<int>(N), fieldNames);
}

zyArray* CreateEmptyDouble() { return zyCreateDoubleMatrix_730(0, 0, zyREAL); }

// Returns a new 1-by-1 struct with Format and NumberOfChannels.
zyArray* BuildAudioStruct(const ProbeRecord& record) {
  zyArray* audio = CreateStruct({"Format", "NumberOfChannels"});
  if (record.hasAudio) {
    zySetField_730(audio, 0, "Format", zyCreateString(record.audioFormat));
    zySetField_730(audio, 0, "NumberOfChannels", zyCreateDoubleScalar(record.audioChannels));
  } else {
    zySetField_730(audio, 0, "Format", zyCreateString(""));
    zySetField_730(audio, 0, "NumberOfChannels", CreateEmptyDouble());
  }
  return audio;
}

// Returns a new 1-by-1 struct with Format, Height and Width.
zyArray* BuildVideoStruct(const ProbeRecord& record) {
  zyArray* video = CreateStruct({"Format", "Height", "Width"});
  if (record.hasVideo) {
    zySetField_730(video, 0, "Format", zyCreateString(record.videoFormat));
    zySetField_730(video, 0, "Height", zyCreateDoubleScalar(record.videoHeight));
    zySetField_730(video, 0, "Width", zyCreateDoubleScalar(record.videoWidth));
  } else {
    zySetField_730(video, 0, "Format", zyCreateString(""));
    zySetField_730(video, 0, "Height", CreateEmptyDouble());
    zySetField_730(video, 0, "Width", CreateEmptyDouble());
  }
  return video;
}

}  // namespace

zyArray* BuildResultStruct(const ProbeRecord& record) {
  zyArray* result = CreateStruct({"Filename", "Path", "Duration", "Audio", "Video"});
  zyArray* audio = BuildAudioStruct(record);
  zyArray* video = BuildVideoStruct(record);
  zySetField_730(result, 0, "Filename", zyCreateString(record.fileName));
  zySetField_730(result, 0, "Path", zyCreateString(record.folder));
  zySetField_730(result, 0, "Duration", zyCreateDoubleScalar(record.duration));
  zySetField_730(result, 0, "Audio", audio);
  zySetField_730(result, 0, "Video", video);
  return result;
}
