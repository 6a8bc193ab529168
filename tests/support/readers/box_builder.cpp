// Lays out boxes with big-endian sizes.
#include "tests/support/readers/box_builder.h"

namespace tarvelo::test {

// The size is written as given, so it may disagree with the body. The type goes out character by
// character and must have four of them to keep the header at 8 bytes.
Bytes BoxDeclaring(std::string_view type, std::uint32_t declaredSize, const Bytes& body) {
  return Join({Be32(declaredSize), Text(type), body});
}

// The size counts the 8 header bytes too: a body of 4 bytes declares 12.
Bytes Box(std::string_view type, const Bytes& body) {
  return BoxDeclaring(type, static_cast<std::uint32_t>(8 + body.size()), body);
}

// A 32-bit size of 1 tells a reader that the real size follows the type in 64 bits, which makes
// the header 16 bytes. Since 0 selects the real size, this cannot declare a size of 0.
Bytes LargeBox(std::string_view type, const Bytes& body, std::uint64_t declaredSize) {
  return Join(
      {Be32(1), Text(type), Be64(declaredSize != 0 ? declaredSize : 16 + body.size()), body});
}

Bytes FullBox(std::string_view type, BYTE version, const Bytes& body) {
  return Box(type, Join({Bytes{version, 0, 0, 0}, body}));
}

// The rate is 16.16 fixed point, so 48000 is stored as 0xBB800000; a rate of 65536 or more would
// lose its upper bits in the shift.
Bytes SowtEntry(std::uint16_t channels, std::uint32_t rate) {
  return Box("sowt", Join({Filler(6), Be16(1), Filler(8), Be16(channels), Be16(16), Filler(4),
                           Be32(rate << 16)}));
}

// The fixed fields take 78 bytes before the children. 0x00480000 is 72 dpi in 16.16 fixed point,
// and 0xFFFF means that no colour table follows.
Bytes VisualEntry(std::string_view code, std::uint16_t width, std::uint16_t height,
                  const Bytes& children) {
  return Box(code, Join({Filler(6), Be16(1), Filler(16), Be16(width), Be16(height),
                         Be32(0x00480000), Be32(0x00480000), Filler(4), Be16(1), Filler(32),
                         Be16(24), Be16(0xFFFF), children}));
}

Bytes Avc1Entry(std::uint16_t width, std::uint16_t height, const Bytes& avcC) {
  return VisualEntry("avc1", width, height, Box("avcC", avcC));
}

// Each descriptor length is a single byte, which holds lengths up to 127. The 13 counts the object
// type, the 0x11 and the 11 filler bytes; the outer 3 and 3 count the ES ID with its flags and the
// closing SL descriptor. Two specific bytes give lengths of 2, 17 and 25 from the inside out.
Bytes Esds(BYTE objectType, const Bytes& specificInfo) {
  const Bytes specific = Join({Bytes{0x05, static_cast<BYTE>(specificInfo.size())}, specificInfo});
  const Bytes config = Join({Bytes{0x04, static_cast<BYTE>(13 + specific.size()), objectType, 0x11},
                             Filler(11), specific});
  return FullBox("esds", 0,
                 Join({Bytes{0x03, static_cast<BYTE>(3 + config.size() + 3), 0, 1, 0}, config,
                       Bytes{0x06, 1, 2}}));
}

// The first two ones are 16.16 fixed point, but the last matrix entry is 2.30, so its one is
// 0x40000000.
Bytes UnitMatrix() {
  return Join({Be32(0x10000), Filler(12), Be32(0x10000), Filler(12), Be32(0x40000000)});
}

// The 36 zero bytes cover the fields before the matrix, so the track ID and duration are 0 as
// well. Width and height are 16.16 fixed point.
Bytes TrackHeader(std::uint16_t width, std::uint16_t height) {
  return FullBox("tkhd", 0,
                 Join({Filler(36), UnitMatrix(), Be32(std::uint32_t{width} << 16),
                       Be32(std::uint32_t{height} << 16)}));
}

Bytes MovieHeader(std::uint32_t timescale, std::uint32_t duration) {
  return FullBox("mvhd", 0,
                 Join({Filler(8), Be32(timescale), Be32(duration), Be32(0x10000), Be16(0x100),
                       Filler(10), UnitMatrix(), Filler(28)}));
}

// The media header states 1600 ticks at 8000 a second, or 0.2 s, which the single stts entry
// matches. The stsz gives a common sample size of 2, so it needs no table, and sampleTableBytes
// only adds surplus zeros. The "url " entry really takes 12 bytes; another referenceEntrySize
// makes its header disagree with the dref around it.
Bytes Track(std::string_view handler, const Bytes& entry, std::uint32_t entryCount,
            const Bytes& extraTrackBoxes, std::size_t sampleTableBytes,
            const Bytes& extraTableBoxes, std::uint32_t referenceEntrySize) {
  const Bytes trackHeader = TrackHeader(0, 0);
  const Bytes mediaHeader =
      FullBox("mdhd", 0, Join({Filler(8), Be32(8000), Be32(1600), Filler(4)}));
  const Bytes handlerBox = FullBox("hdlr", 0, Join({Filler(4), Text(handler), Filler(13)}));
  const Bytes description = FullBox("stsd", 0, Join({Be32(entryCount), entry}));
  const Bytes tables = Join({FullBox("stts", 0, Join({Be32(1), Be32(1), Be32(1600)})),
                             FullBox("stsz", 0, Join({Be32(2), Be32(1), Filler(sampleTableBytes)})),
                             extraTableBoxes});
  const Bytes references =
      Box("dinf",
          FullBox("dref", 0, Join({Be32(1), BoxDeclaring("url ", referenceEntrySize, Be32(1))})));
  const Bytes media = Box(
      "mdia", Join({mediaHeader, handlerBox,
                    Box("minf", Join({references, Box("stbl", Join({description, tables}))}))}));
  return Box("trak", Join({trackHeader, media, extraTrackBoxes}));
}

Bytes ConstantSizes(std::uint32_t count) {
  return FullBox("stsz", 0, Join({Be32(4), Be32(count)}));
}

// Chunks and sample descriptions count from 1, hence the first and last ones of the stsc entry.
Bytes OneChunk(std::uint32_t samples) {
  return Join({FullBox("stsc", 0, Join({Be32(1), Be32(1), Be32(samples), Be32(1)})),
               FullBox("stco", 0, Join({Be32(1), Be32(0)}))});
}

Bytes FileType() { return Box("ftyp", Join({Text("isom"), Be32(0x200), Text("isom")})); }

Bytes Movie(const Bytes& header, std::initializer_list<Bytes> tracks) {
  Bytes body = header;
  for (const Bytes& track : tracks) body = Join({body, track});
  return Join({FileType(), Box("moov", body)});
}

}  // namespace tarvelo::test
