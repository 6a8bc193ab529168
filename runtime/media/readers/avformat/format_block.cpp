// Finds the codec's private data in its parameters.
#include "runtime/media/readers/avformat/format_block.h"

namespace mediaplatform::avformat {

std::span<const BYTE> CodecData(const AVCodecParameters& codec) {
  if (!codec.extradata || codec.extradata_size <= 0) return {};
  return {codec.extradata, static_cast<std::size_t>(codec.extradata_size)};
}

}  // namespace mediaplatform::avformat
