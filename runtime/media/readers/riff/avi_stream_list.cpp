// Reads one stream of an AVI header.
#include "runtime/media/readers/riff/avi_stream_list.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/riff/audio_media_type.h"
#include "runtime/media/readers/riff/riff_list.h"
#include "runtime/media/readers/riff/video_media_type.h"

namespace mediaplatform::riff {
namespace {

// The strh fields up to dwSampleSize; older writers leave out the rcFrame that follows.
constexpr std::size_t kStreamHeaderSize = 48;

// The strh fields that the layout needs.
struct StreamHeader {
  std::uint32_t type;
  std::uint32_t scale;
  std::uint32_t rate;
  std::uint32_t length;
};

std::optional<StreamHeader> ReadStreamHeader(ElementReader& file, const Element& chunk) {
  std::array<BYTE, kStreamHeaderSize> bytes;
  if (!file.ReadPrefix(chunk, bytes)) return std::nullopt;
  ByteCursor fields(bytes);
  StreamHeader header{};
  header.type = fields.Code();
  // fccHandler, dwFlags, wPriority and wLanguage, dwInitialFrames
  fields.Skip(sizeof(DWORD) + sizeof(DWORD) + 2 * sizeof(WORD) + sizeof(DWORD));
  header.scale = fields.Le32();
  header.rate = fields.Le32();
  fields.Skip(sizeof(DWORD));  // dwStart
  header.length = fields.Le32();
  return header;
}

// Makes the media type of a stream of any kind from its header and strf body.
std::optional<StreamLayout> StreamMediaType(const StreamHeader& header,
                                            std::optional<std::span<const BYTE>> format) {
  if (header.type == Fourcc("vids")) {
    if (!format) return std::nullopt;
    return VideoStreamLayout(*format,
                             ReferenceTimeRoundedDown(header.scale, header.rate).value_or(0));
  }
  if (header.type == Fourcc("auds")) {
    if (!format) return std::nullopt;
    return AudioStreamLayout(*format);
  }
  // Text, MIDI and every other kind: a major type of the stream's own code, left unconnected.
  return StreamLayout{
      .majortype = FourccGuid(header.type),
      .subtype = GUID_NULL,
      .formattype = GUID_NULL,
      .format = format ? std::vector<BYTE>(format->begin(), format->end()) : std::vector<BYTE>{}};
}

// Returns the stream's length over its rate; none when the header leaves either out.
std::optional<REFERENCE_TIME> StreamDuration(const StreamHeader& header) {
  if (header.scale == 0 || header.length == 0) return std::nullopt;
  // Two 32-bit fields: their product always fits 64 bits.
  return ReferenceTimeRoundedDown(std::uint64_t{header.length} * header.scale, header.rate);
}

}  // namespace

std::optional<AviStream> ReadStreamList(ElementReader& file, const ChunkFormat& chunks,
                                        const Element& list, std::vector<BYTE>& format) {
  std::optional<StreamHeader> header;
  bool hasFormat = false;
  ChunkWalk walk = ListWalk(file, chunks, list, list.end);
  for (Element chunk;;) {
    const Step step = walk.Next(chunk);
    if (step == Step::kEnd) break;
    if (step != Step::kElement) return std::nullopt;
    if (chunk.type == Fourcc("strh") && !header) {
      header = ReadStreamHeader(file, chunk);
      if (!header) return std::nullopt;
    } else if (chunk.type == Fourcc("strf") && !hasFormat) {
      if (!file.ReadBody(chunk, format)) return std::nullopt;
      hasFormat = true;
    }
  }
  if (!header) return std::nullopt;
  std::optional<StreamLayout> layout = StreamMediaType(
      *header, hasFormat ? std::optional<std::span<const BYTE>>(format) : std::nullopt);
  if (!layout) return std::nullopt;
  return AviStream{.layout = std::move(*layout), .duration = StreamDuration(*header)};
}

}  // namespace mediaplatform::riff
