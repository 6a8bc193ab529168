// Writes EBML elements.
#include "tests/support/readers/ebml_builder.h"

#include <bit>

namespace tarvelo::test {
namespace {

// In an eight-byte size the first byte is 0x01, the length marker, which leaves 56 bits for the
// value.
constexpr std::uint64_t kEightByteSizeMarker = std::uint64_t{1} << 56;
constexpr std::uint64_t kUnknownSize = kEightByteSizeMarker - 1;

// Drops leading zero bytes only: 0x4286 gives 42 86, while a zero after the first written byte
// stays. The ID already carries its length marker, so nothing is added.
Bytes Id(std::uint32_t id) {
  Bytes bytes;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto byte = static_cast<BYTE>(id >> shift);
    if (!bytes.empty() || byte != 0) bytes.push_back(byte);
  }
  return bytes;
}

// A size of 5 gives 01, six zero bytes and 05. The size must stay below kUnknownSize, which a
// reader takes as unknown; larger values would run into the marker.
Bytes Size(std::uint64_t size) { return Be64(kEightByteSizeMarker | size); }

}  // namespace

Bytes Ebml(std::uint32_t id, const Bytes& body) { return EbmlDeclaring(id, body.size(), body); }

Bytes EbmlDeclaring(std::uint32_t id, std::uint64_t size, const Bytes& body) {
  return Join({Id(id), Size(size), body});
}

Bytes EbmlOfUnknownSize(std::uint32_t id, const Bytes& body) {
  return Join({Id(id), Size(kUnknownSize), body});
}

// The value takes eight bytes even when small, as EBML allows leading zeros in integers.
Bytes EbmlUnsigned(std::uint32_t id, std::uint64_t value) { return Ebml(id, Be64(value)); }

// The bit pattern is copied unconverted, and Be64 puts it in the byte order that EBML floats use.
Bytes EbmlFloat(std::uint32_t id, double value) {
  return Ebml(id, Be64(std::bit_cast<std::uint64_t>(value)));
}

Bytes EbmlText(std::uint32_t id, std::string_view text) { return Ebml(id, Text(text)); }

// The declared limits of 4 bytes for an ID and 8 for a size match what Id and Size write.
Bytes EbmlHeader(std::string_view docType) {
  return Ebml(0x1A45DFA3,
              Join({EbmlUnsigned(0x4286, 1), EbmlUnsigned(0x42F7, 1), EbmlUnsigned(0x42F2, 4),
                    EbmlUnsigned(0x42F3, 8), EbmlText(0x4282, docType), EbmlUnsigned(0x4287, 4),
                    EbmlUnsigned(0x4285, 2)}));
}

// The scale is in nanoseconds per tick: 1000000 with a duration of 1500 means 1.5 s.
Bytes MatroskaInfo(std::uint64_t timecodeScale, double duration) {
  return Ebml(0x1549A966, Join({EbmlUnsigned(0x2AD7B1, timecodeScale), EbmlFloat(0x4489, duration),
                                EbmlText(0x4D80, "builder")}));
}

// The number serves as both track number and UID, so it should be nonzero and differ between
// tracks of a file.
Bytes VideoTrackEntry(std::uint64_t number, std::string_view codecId, std::uint64_t width,
                      std::uint64_t height, const Bytes& more) {
  return Ebml(0xAE, Join({EbmlUnsigned(0xD7, number), EbmlUnsigned(0x73C5, number),
                          EbmlUnsigned(0x83, 1), EbmlText(0x86, codecId),
                          Ebml(0xE0, Join({EbmlUnsigned(0xB0, width), EbmlUnsigned(0xBA, height)})),
                          more}));
}

Bytes AudioTrackEntry(std::uint64_t number, std::string_view codecId, double rate,
                      std::uint64_t channels, const Bytes& more) {
  return Ebml(
      0xAE, Join({EbmlUnsigned(0xD7, number), EbmlUnsigned(0x73C5, number), EbmlUnsigned(0x83, 2),
                  EbmlText(0x86, codecId),
                  Ebml(0xE1, Join({EbmlFloat(0xB5, rate), EbmlUnsigned(0x9F, channels)})), more}));
}

Bytes MatroskaCluster() {
  // The block's 0x81 is track 1 as a one-byte EBML number; then come a relative timecode of 0, the
  // keyframe flag 0x80 and four payload bytes.
  return Ebml(0x1F43B675,
              Join({EbmlUnsigned(0xE7, 0), Ebml(0xA3, Bytes{0x81, 0x00, 0x00, 0x80, 1, 2, 3, 4})}));
}

}  // namespace tarvelo::test
