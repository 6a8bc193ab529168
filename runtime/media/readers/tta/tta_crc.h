// The CRC that a TTA file's stream header and seek table carry: the reflected polynomial
// 0xEDB88320, from all ones, the result inverted (the CRC of zip and PNG).
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_CRC_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_CRC_H_

#include <cstdint>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::tta {

// A CRC computed over bytes given in runs, one run after another.
class TtaCrc {
 public:
  void Update(std::span<const BYTE> bytes);
  // The CRC of every byte given so far.
  std::uint32_t Value() const { return ~state_; }

 private:
  std::uint32_t state_ = 0xFFFFFFFF;
};

}  // namespace mediaplatform::tta

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_CRC_H_
