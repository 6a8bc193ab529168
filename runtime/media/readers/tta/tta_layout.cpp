// Reads a TTA file's stream header as libavformat does.
#include "runtime/media/readers/tta/tta_layout.h"

#include <array>
#include <optional>

#include "runtime/media/readers/common/id3v2_tag.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/tta/ape_tag.h"
#include "runtime/media/readers/tta/seek_table.h"
#include "runtime/media/readers/tta/stream_header.h"
#include "runtime/media/readers/tta/tta_limits.h"

namespace mediaplatform {
namespace {

using namespace tta;

constexpr std::uint8_t kId3Version4 = 4;
constexpr std::uint8_t kId3ExtendedHeader = 0x40;
constexpr std::uint8_t kId3Footer = 0x10;

// Returns where the stream header lies: past the ID3v2 tag that the file starts with, if any;
// none for a tag that libavformat's recognition passes over otherwise than its reader of tags
// (which counts a footer only in version 4, and not behind an extended header), or that leaves
// the recognition no room for the stream header.
std::optional<std::uint64_t> HeaderBegin(ByteSource& file) {
  std::array<BYTE, kId3v2HeaderSize> lead;
  if (file.Size() < lead.size() || !file.Read(0, lead.data(), lead.size())) return 0;
  const std::optional<std::uint64_t> tag = Id3v2TagSize(lead);
  if (!tag) return 0;
  const std::uint8_t version = lead[3];
  const std::uint8_t flags = lead[5];
  const bool footerSkippedAlike =
      !(flags & kId3Footer) || (version == kId3Version4 && !(flags & kId3ExtendedHeader));
  if (!footerSkippedAlike || *tag + kStreamHeaderSize > kRecognitionBytes) return std::nullopt;
  return tag;
}

HRESULT ReadLayout(ByteSource& file, ContainerLayout& layout) {
  const std::optional<std::uint64_t> begin = HeaderBegin(file);
  std::array<BYTE, kStreamHeaderSize> bytes;
  if (!begin || file.Size() < *begin || file.Size() - *begin < bytes.size() ||
      !file.Read(*begin, bytes.data(), bytes.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<StreamHeader> header = ReadStreamHeader(bytes);
  if (!header || !SeekTableTaken(file, *begin + bytes.size(), header->frames) ||
      !ApeTagAddsNoStream(file))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<REFERENCE_TIME> duration =
      ReferenceTimeRoundedToNearest(header->samples, 1, header->sampleRate);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"TTA Splitter",
                           .readsFileItself = false,
                           .streams = {WaveFormatStream(AudioFacts{
                               // No wave format tag names TTA.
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
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
