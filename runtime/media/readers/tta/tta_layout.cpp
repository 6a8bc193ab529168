// Reads a TTA file's stream header as libavformat does.
#include "runtime/media/readers/tta/tta_layout.h"

#include <array>
#include <optional>

#include "runtime/media/readers/common/id3v2_stream_start.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/tta/ape_tag.h"
#include "runtime/media/readers/tta/seek_table.h"
#include "runtime/media/readers/tta/stream_header.h"

namespace mediaplatform {
namespace {

using namespace tta;

// Every refusal gives the same status, and layout is assigned only after the last check has
// passed, so a caller's layout survives a failure.
HRESULT ReadLayout(ByteSource& file, ContainerLayout& layout) {
  const std::optional<std::uint64_t> begin = StreamAfterId3v2Tag(file, kStreamHeaderSize);
  std::array<BYTE, kStreamHeaderSize> bytes;
  // The start is compared with the size before the subtraction because both are unsigned: a start
  // past the end would wrap round to a huge difference and pass as room enough.
  if (!begin || file.Size() < *begin || file.Size() - *begin < bytes.size() ||
      !file.Read(*begin, bytes.data(), bytes.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<StreamHeader> header = ReadStreamHeader(bytes);
  // The frame count is usable only once the header has passed, so the header is tested first. For
  // a header at 0 with 100 frames, the table takes bytes 22 to 421 and its CRC 422 to 425.
  if (!header || !SeekTableTaken(file, *begin + bytes.size(), header->frames) ||
      !ApeTagAddsNoStream(file))
    return VFW_E_UNKNOWN_FILE_TYPE;
  // 441,000 samples at 44,100 Hz make 10 seconds, or 100,000,000 units of 100 ns.
  const std::optional<REFERENCE_TIME> duration =
      ReferenceTimeRoundedToNearest(header->samples, 1, header->sampleRate);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = ContainerLayout{
      .containerSubtype = GUID_NULL,
      .splitterName = u"TTA Splitter",
      .readsFileItself = false,
      .streams = {WaveFormatStream(AudioFacts{// No wave format tag names TTA.
                                              .formatTag = kWaveFormatUnknown,
                                              .channels = header->channels,
                                              .sampleRate = header->sampleRate,
                                              .bitsPerSample = header->bitsPerSample,
                                              .bytesPerSecond = 0,
                                              .blockAlign = 0,
                                              .codecData = bytes})},
      .duration = duration};
  return S_OK;
}

}  // namespace

HRESULT ReadTtaLayout(ByteSource& source, ContainerLayout& layout) {
  // The whole read runs inside the wrapper, so the buffers for the seek table and the APE tag are
  // allocated there too.
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
