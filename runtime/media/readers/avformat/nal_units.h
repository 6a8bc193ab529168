// What the parameter sets of H.264 and HEVC share: NAL units after start codes, the emulation
// prevention bytes inside them and the exp-Golomb codes of their fields.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NAL_UNITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NAL_UNITS_H_

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/bit_reader.h"

namespace mediaplatform::avformat {

// Returns the first NAL unit, its header included, of the units that follow start codes
// (Annex B) in `data` for which `wanted` holds; none when no unit is wanted.
std::span<const BYTE> FindAnnexBNal(std::span<const BYTE> data,
                                    const std::function<bool(std::span<const BYTE>)>& wanted);

// Returns the bytes of a NAL unit without its emulation prevention bytes (0x03 after two zero
// bytes).
std::vector<BYTE> NalPayload(std::span<const BYTE> nal);

// Reads an unsigned exp-Golomb code; 0 for one longer than any field of a real parameter set.
std::uint32_t ReadUe(BitReader& bits);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NAL_UNITS_H_
