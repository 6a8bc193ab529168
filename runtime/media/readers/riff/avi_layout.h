// Reads the layout of an AVI file from its header list.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_LAYOUT_H_

#include <cstdint>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::riff {

// Describes the AVI whose RIFF chunks lie between begin and end from its hdrl list, reading
// within budget, the held header list included.
// S_OK: layout filled. VFW_E_INVALID_FILE_FORMAT: no header list, or none of its streams whole.
HRESULT ReadAviLayout(ByteSource& bytes, ReadBudget& budget, std::uint64_t begin, std::uint64_t end,
                      ContainerLayout& layout);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_LAYOUT_H_
