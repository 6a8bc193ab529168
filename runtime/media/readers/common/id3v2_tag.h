// The ID3v2 tag that MPEG audio, ADTS and FLAC files may start with: a header that states
// the tag's size, so that a reader passes over the tag (a cover picture of megabytes
// included) without reading it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_TAG_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_TAG_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform {

// The bytes of an ID3v2 tag's header: "ID3", the version, the flags and the syncsafe size.
inline constexpr std::size_t kId3v2HeaderSize = 10;

// The whole size of the ID3v2 tag whose header starts lead (header, body and the footer its
// flags announce), or nothing when lead does not start with a well-formed ID3v2 header: its
// version bytes are not 0xFF and every byte of its size holds 7 bits, as the tag's definition
// requires.
std::optional<std::uint64_t> Id3v2TagSize(std::span<const BYTE> lead);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_ID3V2_TAG_H_
