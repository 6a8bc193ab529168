// Fuzz target: arbitrary media types for the audio and the video describer, as a damaged file
// or a foreign splitter may hand them over. The format type is one the describers accept or
// any other, the format block null or exactly as long as its stated size. Each describer must
// either write its facts and warn not at all, or warn once and leave the record unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "module/record/probe_record.h"
#include "module/streams/audio_stream.h"
#include "module/streams/video_stream.h"
#include "platform/media_api.h"
#include "runtime/host/warning_capture.h"
#include "runtime/host/zy_access.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace {

constexpr std::array kFormatTypes{FORMAT_WaveFormatEx, FORMAT_VideoInfo,  FORMAT_VideoInfo2,
                                  FORMAT_MPEGVideo,    FORMAT_MPEG2Video, GUID_NULL};
constexpr std::array kSubtypes{
    MEDIASUBTYPE_RGB24,        MEDIASUBTYPE_RGB565,      MEDIASUBTYPE_YUY2, MEDIASUBTYPE_PCM,
    MEDIASUBTYPE_MPEG1Payload, MEDIASUBTYPE_MPEG2_VIDEO, GUID_NULL};

// Reports what the input broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "media type fuzzer: %s\n", what);
  std::abort();
}

// Takes one of the known identifiers, or 16 bytes of the input as any other.
template <std::size_t kCount>
GUID TakeGuid(FuzzedDataProvider& input, const std::array<GUID, kCount>& known) {
  const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, kCount);
  if (pick < kCount) return known[pick];
  GUID id{};
  const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(sizeof id);
  if (!bytes.empty()) std::memcpy(&id, bytes.data(), bytes.size());
  return id;
}

// Tells whether a name field ends within its 256 bytes.
bool IsTerminated(const char (&field)[kNameFieldSize]) {
  return std::memchr(field, '\0', sizeof field) != nullptr;
}

// Tells whether the describer left every fact of the record as it found it.
bool SameFacts(const ProbeRecord& a, const ProbeRecord& b) {
  return a.hasAudio == b.hasAudio && a.hasVideo == b.hasVideo &&
         a.audioChannels == b.audioChannels && a.videoWidth == b.videoWidth &&
         a.videoHeight == b.videoHeight && a.duration == b.duration &&
         std::memcmp(a.audioFormat, b.audioFormat, sizeof a.audioFormat) == 0 &&
         std::memcmp(a.videoFormat, b.videoFormat, sizeof a.videoFormat) == 0 &&
         a.failureId == b.failureId && a.failureMessage == b.failureMessage;
}

// Runs one describer on a fresh record and checks its effect: the facts of its kind with no
// warning, or the one warning of its kind with the record untouched.
template <typename Describe>
void CheckDescriber(const AM_MEDIA_TYPE& type, Describe describe, bool ProbeRecord::*described,
                    const char* warningId) {
  ProbeRecord before{};
  InitProbeRecord(before);
  ProbeRecord record = before;
  korvid::ScopedWarningCapture capture;
  describe(type, record);
  if (!IsTerminated(record.audioFormat) || !IsTerminated(record.videoFormat))
    Fail("a format name fills its whole field");
  if (record.*described) {
    if (!capture.warnings().empty()) Fail("a describer wrote its facts and also warned");
    return;
  }
  if (capture.warnings().size() != 1 || capture.warnings()[0].identifier != warningId)
    Fail("a describer wrote nothing and did not give its one warning");
  if (!SameFacts(record, before)) Fail("a describer changed the record and then warned");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  AM_MEDIA_TYPE type{};
  type.majortype = input.ConsumeBool() ? MEDIATYPE_Video : MEDIATYPE_Audio;
  type.formattype = TakeGuid(input, kFormatTypes);
  type.subtype = TakeGuid(input, kSubtypes);
  type.lSampleSize = input.ConsumeIntegral<ULONG>();

  // A null block may claim any size; a real one is allocated to its stated size exactly, so
  // that the sanitizer sees every read past it.
  std::unique_ptr<BYTE[]> block;
  if (input.ConsumeBool()) {
    type.cbFormat = input.ConsumeIntegral<ULONG>();
  } else {
    const std::vector<BYTE> bytes = input.ConsumeRemainingBytes<BYTE>();
    block = std::make_unique_for_overwrite<BYTE[]>(bytes.size());
    if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
    type.pbFormat = block.get();
    type.cbFormat = static_cast<ULONG>(bytes.size());
  }

  CheckDescriber(type, DescribeAudioStream, &ProbeRecord::hasAudio,
                 "KORVID:tarvelo:invalidAudioType");
  CheckDescriber(type, DescribeVideoStream, &ProbeRecord::hasVideo,
                 "KORVID:tarvelo:invalidVideoMediatype");
  if (!(tarvelo::test::Live() == tarvelo::test::LiveCounts{}) || korvid::LiveHostBlocks() != 0 ||
      korvid::LiveArrays() != 0)
    Fail("a describer left a platform object or host memory alive");
  return 0;
}
