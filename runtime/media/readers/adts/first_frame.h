// The first frame of an ADTS stream, which libavformat's decoder reads before it states the
// stream's channels and rate: a program config element in it sets other channels, one channel
// pair under a mono configuration makes it stereo and one channel under a stereo configuration
// mono, and spectral band replication data doubles the rate.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_FIRST_FRAME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_FIRST_FRAME_H_

#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/adts/adts_header.h"

namespace mediaplatform::adts {

// Whether libavformat's decoder states the channels and the rate of the header from the frame
// (its header included), whose elements up to its end the reader reads whole, the channel
// elements' spectral data by their codebooks. Its channel elements are ones the decoder reads
// without failing, with no prediction or gain control; its fill elements carry no spectral
// band replication or dynamic range data, and it holds no program config or coupling element;
// its first channel element is the one its configuration starts with.
bool StatesTheHeadersStream(const AdtsHeader& header, std::span<const BYTE> frame);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_FIRST_FRAME_H_
