// Walks a FLAC file's metadata blocks as libavformat does.
#include "runtime/media/readers/flac/flac_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/flac_stream_info.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/id3v2_stream_start.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/flac/comment_block.h"
#include "runtime/media/readers/flac/flac_limits.h"
#include "runtime/media/readers/flac/frame_header.h"
#include "runtime/media/readers/flac/frame_scan.h"
#include "runtime/media/readers/flac/last_frame.h"
#include "runtime/media/readers/flac/metadata_block_format.h"
#include "runtime/media/readers/flac/picture_block.h"

namespace mediaplatform {
namespace {

using namespace flac;

constexpr std::uint64_t kMarkerSize = 4;  // "fLaC"
// The STREAMINFO fields that libavformat's recognition checks: after the marker and the block
// header, the block sizes to the rate.
constexpr std::uint64_t kRecognisedLead = kMarkerSize + kBlockHeaderSize + 13;
constexpr std::uint32_t kMinRecognisedBlockSize = 16;
constexpr std::uint32_t kMaxRecognisedRate = 655350;

// Whether libavformat's recognition takes STREAMINFO for FLAC's without doubt.
bool RecognisedStreamInfo(const FlacStreamInfo& info) {
  return info.min_block_size >= kMinRecognisedBlockSize &&
         info.max_block_size >= info.min_block_size && info.sample_rate > 0 &&
         info.sample_rate <= kMaxRecognisedRate;
}

// What the walk over the metadata blocks found.
struct Blocks {
  std::uint64_t framesBegin = 0;
  std::uint64_t bytesReadWhole = 0;  // by libavformat, which reads some kinds of block whole
  MaskStatement mask;                // of all the comment blocks
};

// Reads a comment block for the channel mask; false when the reader cannot tell what
// libavformat makes of it.
bool ReadComments(ElementReader& reader, const Element& block, MaskStatement& mask) {
  std::vector<BYTE> body;
  if (!reader.ReadBody(block, body)) return false;
  const std::optional<MaskStatement> found = ReadMaskStatement(body);
  if (!found) return false;
  mask.statements += found->statements;
  if (found->channels != 0) mask.channels = found->channels;
  return true;
}

// Walks the blocks after STREAMINFO's to the last one as libavformat does; none when a block
// would make it answer otherwise than the reader knows, or fail.
std::optional<Blocks> WalkBlocks(ElementReader& reader, std::uint64_t begin) {
  Blocks found;
  int pictures = 0;
  MetadataBlockWalk walk(reader, kMetadataBlockFormat, begin, reader.Size());
  for (Element block;;) {
    // A walk that ends before the last block leaves libavformat reading a header past the end
    // of the file.
    if (walk.Next(block) != Step::kElement) return std::nullopt;
    const BlockType type = TypeOf(block);
    switch (type) {
      case BlockType::kStreamInfo:
        if (block.begin != begin) return std::nullopt;  // a second one
        break;
      case BlockType::kVorbisComment:
        if (!ReadComments(reader, block, found.mask)) return std::nullopt;
        break;
      case BlockType::kCueSheet:
        return std::nullopt;  // libavformat makes chapters of it, or fails on it
      case BlockType::kPicture:
        if (++pictures > kMaxPictures || !PictureDataInsideBlock(reader, block))
          return std::nullopt;
        break;
      default:
        break;
    }
    if (type == BlockType::kStreamInfo || type == BlockType::kPicture ||
        type == BlockType::kSeekTable || type == BlockType::kVorbisComment)
      found.bytesReadWhole += block.Size();
    if (IsLastBlock(block)) {
      found.framesBegin = block.end;
      return found;
    }
  }
}

// Whether the frames agree with STREAMINFO, as libavformat's parser reads the channels and the
// rate from the frame headers, not from STREAMINFO: a file without frames does (STREAMINFO is
// all it states). Reads the frames a block at a time, keeping only the bytes that the scan
// still needs, until the headers that the parser weighs are all seen.
bool FramesAgree(ElementReader& reader, std::uint64_t framesBegin, const FlacStreamInfo& info) {
  const std::uint64_t frameBytes = reader.Size() - framesBegin;
  if (frameBytes == 0) return true;
  FrameHeaderScan scan(FrameFacts{.channels = info.channels, .sampleRate = info.sample_rate});
  std::vector<BYTE> held(kFrameScanBlock + kFrameVerifySize);
  std::uint64_t heldFrom = 0;  // the frames' offset of held's first byte
  std::size_t heldSize = 0;
  for (std::uint64_t read = 0; read < kMaxFrameScanBytes;) {
    // Keep what the scan has yet to pass (a header cut by the last block), then read on.
    const auto kept = static_cast<std::size_t>(heldFrom + heldSize - scan.Resume());
    std::copy(held.begin() + static_cast<std::ptrdiff_t>(heldSize - kept),
              held.begin() + static_cast<std::ptrdiff_t>(heldSize), held.begin());
    heldFrom += heldSize - kept;
    const auto more = static_cast<std::size_t>(
        std::min<std::uint64_t>(kFrameScanBlock, frameBytes - (heldFrom + kept)));
    if (!reader.Read(framesBegin + heldFrom + kept, std::span(held).subspan(kept, more)))
      return false;
    heldSize = kept + more;
    read += more;
    const bool atEnd = heldFrom + heldSize == frameBytes;
    const FrameScan found = scan.Scan(std::span(held).first(heldSize), heldFrom, atEnd);
    if (found != FrameScan::kShort) return found == FrameScan::kAgree;
    if (atEnd) return false;
  }
  return false;
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  // An ID3v2 tag that leaves libavformat's recognition too little room for the marker and
  // STREAMINFO's first fields keeps the file from being recognised as FLAC.
  const std::optional<std::uint64_t> begin = StreamAfterId3v2Tag(direct, kRecognisedLead);
  if (!begin) return VFW_E_UNKNOWN_FILE_TYPE;
  std::array<BYTE, kMarkerSize + kBlockHeaderSize + kFlacStreamInfoSize> head;
  if (direct.Size() < *begin || direct.Size() - *begin < head.size() ||
      !direct.Read(*begin, head.data(), head.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  ByteCursor fields(head);
  const std::uint32_t marker = fields.Code();
  const std::uint8_t firstType = fields.U8() & 0x7F;
  const std::uint32_t firstSize = fields.Be24();
  const std::span<const BYTE> streamInfo = fields.Rest();
  if (marker != Fourcc("fLaC") || firstType != static_cast<std::uint8_t>(BlockType::kStreamInfo) ||
      firstSize != kFlacStreamInfoSize)
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<FlacStreamInfo> info = ReadFlacStreamInfo(streamInfo);
  if (!info || !RecognisedStreamInfo(*info)) return VFW_E_UNKNOWN_FILE_TYPE;

  ReadAheadSource file(direct);
  ReadBudget budget = kProbeBudget;
  ElementReader reader(file, budget);
  const std::optional<Blocks> blocks = WalkBlocks(reader, *begin + kMarkerSize);
  if (!blocks || *begin + blocks->bytesReadWhole > kMaxBytesReadWhole ||
      !FramesAgree(reader, blocks->framesBegin, *info))
    return VFW_E_UNKNOWN_FILE_TYPE;
  // libavformat takes a channel mask's channels for the stream's: only those of STREAMINFO are
  // known to be the same. A second mask would count again.
  const MaskStatement& mask = blocks->mask;
  if (mask.statements > 1 || (mask.channels != 0 && mask.channels != info->channels))
    return VFW_E_UNKNOWN_FILE_TYPE;

  // A stream that does not count its samples (written to a pipe) is timed by its packets, which
  // the libavformat reader measures.
  if (info->total_samples == 0) return VFW_E_UNKNOWN_FILE_TYPE;
  // A file cut short keeps the STREAMINFO of the whole stream: it lasts as long as the samples
  // of the frames it holds.
  const std::uint64_t samples =
      std::min(info->total_samples,
               SamplesToTheEnd(reader, blocks->framesBegin, *info).value_or(info->total_samples));
  const std::optional<REFERENCE_TIME> duration =
      ReferenceTimeInWholeMicroseconds(samples, info->sample_rate);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"FLAC Parser",
                           .readsFileItself = false,
                           .streams = {WaveFormatStream(AudioFacts{.formatTag = kWaveFormatFlac,
                                                                   .channels = info->channels,
                                                                   .sampleRate = info->sample_rate,
                                                                   .bitsPerSample = 0,
                                                                   .bytesPerSecond = 0,
                                                                   .blockAlign = 0,
                                                                   .codecData = streamInfo})},
                           .duration = duration};
  return S_OK;
}

}  // namespace

HRESULT ReadFlacLayout(ByteSource& source, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
