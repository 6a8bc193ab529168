/*
 * Assembles TTA files and APE tags in memory, with the sizes, counts and checksums computed from
 * the parts. A whole file takes its frame count from the header's fields, and that count sets both
 * the length of the seek table and the amount of filler. The header and the seek table each end in
 * a CRC over their own bytes, so a test that wants a mismatch has to change the bytes afterwards.
 */
#include "tests/runtime/media/readers/tta/tta_file_builder.h"

#include "runtime/media/readers/tta/tta_crc.h"

namespace tarvelo::test {
namespace {

Bytes WithCrc(const Bytes& bytes) {
  mediaplatform::tta::TtaCrc crc;
  crc.Update(bytes);
  return Join({bytes, Le32(crc.Value())});
}

}  // namespace

std::uint32_t TtaFrameCount(const TtaHeaderFields& fields) {
  // Widened to 64 bits because a large rate times 256 overflows 32. At 8000 this is 8359, so
  // 20,000 samples make two whole frames and a shorter third.
  const std::uint64_t frameSamples = std::uint64_t{fields.rate} * 256 / 245;
  return static_cast<std::uint32_t>(fields.samples / frameSamples +
                                    (fields.samples % frameSamples != 0 ? 1 : 0));
}

Bytes TtaHeader(const TtaHeaderFields& fields) {
  return WithCrc(Join({Text("TTA1"), Le16(fields.format), Le16(fields.channels), Le16(fields.bits),
                       Le32(fields.rate), Le32(fields.samples)}));
}

Bytes TtaSeekTable(const std::vector<std::uint32_t>& frameSizes) {
  Bytes sizes;
  for (const std::uint32_t size : frameSizes) sizes = Join({sizes, Le32(size)});
  return WithCrc(sizes);
}

Bytes TtaFile(const TtaHeaderFields& fields, std::uint32_t frameSize) {
  const std::uint32_t frames = TtaFrameCount(fields);
  return Join({TtaHeader(fields), TtaSeekTable(std::vector<std::uint32_t>(frames, frameSize)),
               Filler(std::size_t{frames} * frameSize, 0x5A)});
}

Bytes ApeItem(std::string_view key, std::string_view value, std::uint32_t flags) {
  return Join({Le32(static_cast<std::uint32_t>(value.size())), Le32(flags), Text(key), Filler(1),
               Text(value)});
}

Bytes ApeTag(const std::vector<Bytes>& itemBytes, std::uint32_t footerFlags,
             std::uint32_t version) {
  Bytes items;
  for (const Bytes& item : itemBytes) items = Join({items, item});
  constexpr std::uint32_t kFooterSize = 32;
  // The stated size covers the items and the footer, whose fields add up to 8 + 4 + 4 + 4 + 4 + 8
  // = 32 bytes.
  return Join({items, Text("APETAGEX"), Le32(version),
               Le32(static_cast<std::uint32_t>(items.size()) + kFooterSize),
               Le32(static_cast<std::uint32_t>(itemBytes.size())), Le32(footerFlags), Filler(8)});
}

}  // namespace tarvelo::test
