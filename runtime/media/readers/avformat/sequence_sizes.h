// Keeps the stream analysis from decoding H.264 and HEVC pictures only for their size, which
// their sequence parameter sets state.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_SEQUENCE_SIZES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_SEQUENCE_SIZES_H_

#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// The H.264 and HEVC streams that the header lists without their size (MPEG transport streams,
// elementary streams), and those that the packets of a container without stream headers make
// (FLV). The analysis may open every decoder but H.264's and HEVC's; the listed streams get a
// stand-in size, so that it ends once their parameter sets have been taken from their packets
// (and the other streams have their facts) instead of decoding pictures. Each stream's size is
// then read from its sequence parameter set.
class SequenceSizes {
 public:
  // Marks the streams; throws std::bad_alloc when the list of decoders or the options cannot
  // be made.
  explicit SequenceSizes(AVFormatContext& format);
  ~SequenceSizes();
  SequenceSizes(const SequenceSizes&) = delete;
  SequenceSizes& operator=(const SequenceSizes&) = delete;

  // The decoder options for avformat_find_stream_info, one for each stream the header listed.
  AVDictionary** Options() { return options_.data(); }

  // Gives each H.264 or HEVC stream that was marked or still lacks its size the size that its
  // sequence parameter set states; none (0x0) when the analysis found none that can be read.
  // Returns false when a stream got no size from the parameter sets that it holds.
  bool StateSizes(AVFormatContext& format) const;

 private:
  std::vector<AVDictionary*> options_;
  std::vector<unsigned> streams_;
};

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_SEQUENCE_SIZES_H_
