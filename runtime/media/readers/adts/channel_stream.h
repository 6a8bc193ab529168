// The channel streams of an AAC raw data block read to their end as libavformat's decoder reads
// them, so that the elements after them can be found: window information, sections, scale
// factors, pulse and noise shaping data, and the spectral data by their Huffman codebooks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_CHANNEL_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_CHANNEL_STREAM_H_

#include "runtime/media/readers/common/bit_reader.h"

namespace mediaplatform::adts {

// Reads a single channel or low frequency element's stream after its tag; false where the
// decoder fails on it, where it predicts from earlier frames or uses gain control (which the
// platform leaves to libavformat), or where the frame ends within it.
bool ReadSingleChannel(BitReader& bits, int samplingIndex);
// Reads a channel pair element after its tag, both streams and their shared window; false as
// above, or for a reserved mid/side mode.
bool ReadChannelPair(BitReader& bits, int samplingIndex);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_CHANNEL_STREAM_H_
