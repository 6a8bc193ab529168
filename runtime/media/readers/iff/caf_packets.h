// Reads what a CAF file says of the packets of a codec with packets of variable size (ALAC): the
// packet table (pakt) and the magic cookie (kuki), as libavformat reads them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_PACKETS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_PACKETS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"

namespace mediaplatform::iff {

// Returns the frames of every packet that a packet table counts (the packets times the frames
// of each), as libavformat times the stream; none when the table holds no packet, counts more
// than libavformat indexes, or does not hold the size of each packet.
std::optional<std::int64_t> PacketTableFrames(std::span<const BYTE> body,
                                              std::int64_t framesPerPacket);

// Returns ALAC's decoder configuration as libavformat makes it from the magic cookie: the 36
// bytes of an `alac` atom, from the cookie's own atom or built around its configuration; none
// for a cookie too short for either.
std::optional<std::vector<BYTE>> AlacConfiguration(std::span<const BYTE> cookie);

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_PACKETS_H_
