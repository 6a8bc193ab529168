// Reads an ADTS AAC file as libavformat's ADTS demuxer and parser do: past its leading ID3v2
// tags, frame by frame to its end.
#include "runtime/media/readers/adts/adts_layout.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "runtime/media/readers/adts/adts_frames.h"
#include "runtime/media/readers/adts/adts_header.h"
#include "runtime/media/readers/adts/adts_limits.h"
#include "runtime/media/readers/adts/adts_probe.h"
#include "runtime/media/readers/adts/adts_timing.h"
#include "runtime/media/readers/adts/first_frame.h"
#include "runtime/media/readers/adts/tag_pictures.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/id3v2_tag.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"

namespace mediaplatform {
namespace {

using namespace adts;

// The ID3v2 flag of a footer, which libavformat passes only in some tags.
constexpr std::size_t kId3v2FlagsAt = 5;
constexpr BYTE kId3v2Footer = 0x10;
// The APE tag's footer at the end of a file, which libavformat reads for pictures.
constexpr std::size_t kApeFooterSize = 32;
constexpr char kApePreamble[] = "APETAGEX";
// The channel configurations of the fixed header that name their channels: 1 to 6 channels,
// then 7.1.
constexpr int kChannelsOfConfiguration[] = {0, 1, 2, 3, 4, 5, 6, 8};

// The tags that libavformat passes before the first frame.
struct LeadingTags {
  std::uint64_t end = 0;
  std::uint64_t firstSize = 0;
  int count = 0;
};

// Passes the tags one after another by their headers; none when one runs past the file or
// carries a footer.
std::optional<LeadingTags> PassTags(ByteSource& file) {
  LeadingTags tags;
  for (;;) {
    std::array<BYTE, kId3v2HeaderSize> lead;
    if (file.Size() - tags.end < lead.size() || !file.Read(tags.end, lead.data(), lead.size()))
      return tags;
    const std::optional<std::uint64_t> size = Id3v2TagSize(lead);
    if (!size) return tags;
    if ((lead[kId3v2FlagsAt] & kId3v2Footer) || ++tags.count > kMaxTags) return std::nullopt;
    const std::optional<std::uint64_t> end = CheckedAdd(tags.end, *size);
    if (!end || *end > file.Size()) return std::nullopt;
    if (tags.count == 1) tags.firstSize = *size;
    tags.end = *end;
  }
}

// Whether the fixed header names a profile, a rate and channels that libavformat's decoder
// reads as they are.
bool NamesItsStream(const AdtsHeader& header) {
  return header.profile != AdtsProfile::kScalableSampleRate &&
         SampleRateOfIndex(header.samplingIndex) != 0 && header.channelConfiguration != 0;
}

// Whether libavformat's decoder states the header's channels and rate from the first frame,
// read whole.
bool FirstFrameStatesItsStream(ByteSource& file, std::uint64_t at, const AdtsHeader& header) {
  std::vector<BYTE> frame(header.frameLength);
  return file.Size() - at >= frame.size() && file.Read(at, frame.data(), frame.size()) &&
         StatesTheHeadersStream(header, frame);
}

bool EndsWithApeTag(ByteSource& file) {
  std::array<char, sizeof(kApePreamble) - 1> preamble;
  return file.Size() >= kApeFooterSize &&
         file.Read(file.Size() - kApeFooterSize, preamble.data(), preamble.size()) &&
         std::memcmp(preamble.data(), kApePreamble, preamble.size()) == 0;
}

// The duration of a stream counted whole, as libavformat gives it. A tag that may hold a picture
// may give libavformat a stream of it, decoded or not, which may change the duration it states:
// where it would, none, and the file stays libavformat's.
std::optional<REFERENCE_TIME> CountedDuration(ByteSource& file, const FrameTally& tally,
                                              std::uint32_t rate, std::uint64_t dataOffset) {
  const std::uint64_t size = file.Size();
  const std::optional<REFERENCE_TIME> duration =
      StreamDuration(tally, rate, size, dataOffset, TagPicture::kNone);
  const std::optional<bool> picture = MayHoldPicture(file, dataOffset);
  if (!duration || !picture) return std::nullopt;
  if (*picture) {
    for (const TagPicture made : {TagPicture::kDecoded, TagPicture::kUndecoded}) {
      if (StreamDuration(tally, rate, size, dataOffset, made) != duration) return std::nullopt;
    }
  }
  return duration;
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  // The tags' headers, the first frame and the end are read in blocks, the frames in runs.
  ReadAheadSource file(direct);
  const std::uint64_t size = file.Size();
  const std::optional<LeadingTags> tags = PassTags(file);
  std::array<BYTE, kAdtsHeaderSize> bytes;
  if (!tags || size - tags->end < bytes.size() || !file.Read(tags->end, bytes.data(), bytes.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<AdtsHeader> header = ReadAdtsHeader(bytes);
  if (!header || !NamesItsStream(*header) || !FirstFrameStatesItsStream(file, tags->end, *header))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::uint32_t rate = SampleRateOfIndex(header->samplingIndex);
  const std::optional<FrameTally> tally = CountFrames(file, tags->end, *header);
  if (!tally ||
      !ProbeChoosesAdts({.fileSize = size,
                         .firstTagSize = tags->firstSize,
                         .moreTags = tags->count > 1,
                         .leadingFrames = tally->leadingFrames}) ||
      EndsWithApeTag(file))
    return VFW_E_UNKNOWN_FILE_TYPE;
  // A stream past the span counted is timed by the span.
  const std::optional<REFERENCE_TIME> duration =
      tally->end == size
          ? CountedDuration(file, *tally, rate, tags->end)
          : SpannedStreamDuration(*tally, rate, size - tags->end, tally->end - tags->end);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  const AudioFacts audio{.formatTag = kWaveFormatAac,
                         .channels = kChannelsOfConfiguration[header->channelConfiguration],
                         .sampleRate = rate,
                         .bitsPerSample = 0,
                         .bytesPerSecond = tally->bitRate / 8,
                         .blockAlign = 0,
                         .codecData = {}};
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"AAC Splitter",
                           .readsFileItself = false,
                           .streams = {WaveFormatStream(audio)},
                           .duration = duration};
  return S_OK;
}

}  // namespace

HRESULT ReadAdtsLayout(ByteSource& source, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
