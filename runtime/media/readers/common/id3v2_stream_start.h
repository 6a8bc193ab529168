// Where the stream of an audio file that may start with an ID3v2 tag begins, as libavformat
// passes the tag: its recognition of the container skips the tag by its header, and so does
// its reader of tags before the demuxer reads the stream's header.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_STREAM_START_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_STREAM_START_H_

#include <array>
#include <cstdint>
#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/id3v2_tag.h"

namespace mediaplatform {

// The most bytes that libavformat's recognition of a file reads.
inline constexpr std::uint64_t kId3v2RecognitionBytes = std::uint64_t{1} << 20;

// Returns where the stream starts: past the ID3v2 tag that the file starts with, 0 without
// one; none for a tag that libavformat's recognition passes over otherwise than its reader of
// tags (the recognition counts a footer for every version, the reader only for version 4, and
// not behind an extended header it cannot read), or that leaves the recognition less than
// `recognisedLead` bytes of the stream to see.
inline std::optional<std::uint64_t> StreamAfterId3v2Tag(ByteSource& file,
                                                        std::uint64_t recognisedLead) {
  constexpr std::uint8_t kVersion4 = 4;
  constexpr std::uint8_t kExtendedHeader = 0x40;
  constexpr std::uint8_t kFooter = 0x10;
  std::array<BYTE, kId3v2HeaderSize> lead;
  if (file.Size() < lead.size() || !file.Read(0, lead.data(), lead.size())) return 0;
  const std::optional<std::uint64_t> tag = Id3v2TagSize(lead);
  if (!tag) return 0;
  const std::uint8_t version = lead[3];
  const std::uint8_t flags = lead[5];
  if ((flags & kFooter) && (version != kVersion4 || (flags & kExtendedHeader))) return std::nullopt;
  if (*tag + recognisedLead > kId3v2RecognitionBytes) return std::nullopt;
  return tag;
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_STREAM_START_H_
