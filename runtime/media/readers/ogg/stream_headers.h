// Reads an Ogg file's pages from its start up to the first data packet of any stream, as
// libavformat reads the headers of the file's logical streams.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_HEADERS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_HEADERS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/ogg/logical_stream.h"

namespace mediaplatform::ogg {

struct StreamHeaders {
  std::vector<LogicalStream> streams;  // in the order of their first pages
  // The offset of the page on which the first data packet begins, where libavformat's reading
  // of the packets starts.
  std::uint64_t dataOffset = 0;
  CheckedPages pages;
};

// None when the file does not start with a page, or when a page is damaged, a codec is not
// known, a header is refused or not all there before the first data packet, or a header lies
// where libavformat would read it again as data.
std::optional<StreamHeaders> ReadStreamHeaders(ElementReader& reader);

// The stream whose serial number is given; none when the file has no such stream.
LogicalStream* FindStream(std::vector<LogicalStream>& streams, std::uint32_t serial);

// Reads the page that the walk placed at element; none when it is not all there or damaged.
std::optional<OggPage> ReadPage(ElementReader& reader, const Element& element,
                                std::vector<BYTE>& bytes, CheckedPages& checked);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_HEADERS_H_
