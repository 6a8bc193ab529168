// The CRC that every Ogg page carries: the polynomial 0x04C11DB7, most significant bit first,
// from 0, over the whole page with its own CRC field counted as zeros.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_CRC_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_CRC_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::ogg {

// Where the CRC lies in a page's header.
inline constexpr std::size_t kCrcOffset = 22;

// The CRC of a whole page (at least its 27-byte header).
std::uint32_t PageCrc(std::span<const BYTE> page);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_CRC_H_
