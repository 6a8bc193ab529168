// Builds small ISO media files in memory, whole or with the damage a test wants, on the
// byte writer.
#ifndef TARVELO_TESTS_SUPPORT_READERS_BOX_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_BOX_BUILDER_H_

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/media_api.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// Makes a box with a 32-bit size.
Bytes Box(std::string_view type, const Bytes& body);
// Makes a box whose header declares declaredSize, whatever the body holds.
Bytes BoxDeclaring(std::string_view type, std::uint32_t declaredSize, const Bytes& body);
// Makes a box with the 64-bit size field, declaring declaredSize (its real size when 0).
Bytes LargeBox(std::string_view type, const Bytes& body, std::uint64_t declaredSize = 0);
// Makes a full box: version, flags 0, then the body.
Bytes FullBox(std::string_view type, BYTE version, const Bytes& body);

// Makes a PCM (`sowt`) audio sample entry of 16-bit samples.
Bytes SowtEntry(std::uint16_t channels, std::uint32_t rate);
// Makes a video sample entry of the given type and size (depth 24), then the child boxes.
Bytes VisualEntry(std::string_view code, std::uint16_t width, std::uint16_t height,
                  const Bytes& children);
// Makes an `avc1` video sample entry with an `avcC` box of the given bytes.
Bytes Avc1Entry(std::uint16_t width, std::uint16_t height, const Bytes& avcC);
// Makes an `esds` box: an ES descriptor holding a decoder configuration of the object type
// with the decoder-specific bytes (fewer than 100), then the SL configuration.
Bytes Esds(BYTE objectType, const Bytes& specificInfo);
// Returns the unit matrix of the movie and track headers: a picture shown as stored.
Bytes UnitMatrix();
// Makes a track header (version 0, the unit matrix) of the given picture size.
Bytes TrackHeader(std::uint16_t width, std::uint16_t height);
// Makes a movie header of the given timescale and duration (version 0).
Bytes MovieHeader(std::uint32_t timescale, std::uint32_t duration);
// Makes a track of the handler's kind: tkhd, mdia (mdhd, hdlr, minf with dinf/dref, whose one
// entry declares referenceEntrySize bytes, and stbl/stsd with the entry,
// then stts and stsz of one sample, whose table holds sampleTableBytes more, then any extra
// table boxes),
// then the extra track boxes; the description declares entryCount entries.
Bytes Track(std::string_view handler, const Bytes& entry, std::uint32_t entryCount = 1,
            const Bytes& extraTrackBoxes = {}, std::size_t sampleTableBytes = 0,
            const Bytes& extraTableBoxes = {}, std::uint32_t referenceEntrySize = 12);
// Makes a sample size table (`stsz`) of count samples of one size, 4 bytes.
Bytes ConstantSizes(std::uint32_t count);
// Makes the sample-to-chunk and chunk offset tables of one chunk of all samples at offset 0.
Bytes OneChunk(std::uint32_t samples);
// Makes ftyp (isom), then the movie box around the header and the tracks.
Bytes Movie(const Bytes& header, std::initializer_list<Bytes> tracks);
Bytes FileType();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_BOX_BUILDER_H_
