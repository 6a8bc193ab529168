// Writes EBML elements for the Matroska reader's tests: IDs as the format's tables write them,
// sizes of eight bytes, and the elements of a small Matroska file.
#ifndef TARVELO_TESTS_SUPPORT_READERS_EBML_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_EBML_BUILDER_H_

#include <cstdint>
#include <string_view>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// An element of the ID (1 to 4 bytes, its marker included) holding the body.
Bytes Ebml(std::uint32_t id, const Bytes& body);
// An element that declares a size other than its body's.
Bytes EbmlDeclaring(std::uint32_t id, std::uint64_t size, const Bytes& body);
// An element of unknown size (all ones), as a live recording writes its Segment and Clusters.
Bytes EbmlOfUnknownSize(std::uint32_t id, const Bytes& body);
// Elements holding an unsigned integer, a float of eight bytes, a text.
Bytes EbmlUnsigned(std::uint32_t id, std::uint64_t value);
Bytes EbmlFloat(std::uint32_t id, double value);
Bytes EbmlText(std::uint32_t id, std::string_view text);

// The EBML header of a document of the type.
Bytes EbmlHeader(std::string_view docType);
// Info with a timecode scale and a duration in its ticks.
Bytes MatroskaInfo(std::uint64_t timecodeScale, double duration);
// A TrackEntry of a video track: its number, CodecID, pixel size and any further children.
Bytes VideoTrackEntry(std::uint64_t number, std::string_view codecId, std::uint64_t width,
                      std::uint64_t height, const Bytes& more = {});
// A TrackEntry of an audio track: its number, CodecID, rate, channels and any further children.
Bytes AudioTrackEntry(std::uint64_t number, std::string_view codecId, double rate,
                      std::uint64_t channels, const Bytes& more = {});
// A Cluster of one small SimpleBlock of track 1.
Bytes MatroskaCluster();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_EBML_BUILDER_H_
