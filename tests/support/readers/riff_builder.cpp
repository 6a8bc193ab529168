// Builds small RIFF files in memory on the byte writer.
#include "tests/support/readers/riff_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo::test {
namespace {

// Returns the four bytes of a code as a reader compares them, padded with zeros.
Bytes CodeBytes(std::string_view code) { return Le32(Code(code)); }

// Makes a chunk whose body is a type code followed by the children.
Bytes Container(std::string_view code, std::string_view type,
                std::initializer_list<Bytes> children) {
  // The type code is part of the body, so the declared size is 4 plus the size of the children: a
  // container without children declares 4.
  return Chunk(code, Join({CodeBytes(type), Join(children)}));
}

}  // namespace

// Code("RIFF") is 0x46464952: 'R' (0x52) fills the low byte and the last 'F' the high one. Shorter
// text leaves the high bytes zero, and characters after the fourth are ignored. The cast to
// unsigned char keeps a character above 0x7F from spreading its sign over the higher bytes.
std::uint32_t Code(std::string_view text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
    code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return code;
}

// Searches byte by byte and knows nothing of chunk borders, so the same four bytes inside a body
// count as an occurrence too. After a match the search resumes one byte further on.
std::size_t OffsetOf(const Bytes& bytes, std::string_view code, int nth) {
  const Bytes needle = CodeBytes(code);
  auto at = bytes.begin();
  for (int seen = 0;; ++seen, ++at) {
    at = std::search(at, bytes.end(), needle.begin(), needle.end());
    if (at == bytes.end()) {
      // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with
      // offset 0.
      ADD_FAILURE() << "no " << code << " number " << nth;
      return 0;
    }
    if (seen == nth) return static_cast<std::size_t>(at - bytes.begin());
  }
}

Bytes ChunkBody(const Bytes& bytes, std::string_view code, int nth) {
  // The body starts after the four-byte code and the four-byte size.
  const std::size_t body = OffsetOf(bytes, code, nth) + 8;
  // A code so near the end that its size field is cut off gives an empty body, which keeps the
  // reads below inside the bytes.
  if (body > bytes.size()) return {};
  // The size is little-endian in the four bytes just before the body; the top byte is widened
  // before its shift so that it cannot reach the sign bit of an int.
  const std::size_t size = static_cast<std::size_t>(bytes[body - 4]) | bytes[body - 3] << 8 |
                           bytes[body - 2] << 16 | static_cast<std::size_t>(bytes[body - 1]) << 24;
  const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(body);
  // A declared size that runs past the end is cut to the bytes present, as with a chunk from
  // ChunkDeclaring that claims too much.
  return Bytes(begin, begin + static_cast<std::ptrdiff_t>(std::min(size, bytes.size() - body)));
}

Bytes ChunkDeclaring(std::string_view code, std::uint32_t declaredSize, const Bytes& body) {
  return Join({CodeBytes(code), Le32(declaredSize), body});
}

Bytes Chunk(std::string_view code, const Bytes& body) {
  Bytes chunk = ChunkDeclaring(code, static_cast<std::uint32_t>(body.size()), body);
  // The pad byte is not counted in the declared size: a 3-byte body declares 3 but takes 12 bytes
  // with its header.
  if (body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

Bytes List(std::string_view type, std::initializer_list<Bytes> children) {
  return Container("LIST", type, children);
}

Bytes Riff(std::string_view form, std::initializer_list<Bytes> children) {
  return Container("RIFF", form, children);
}

Bytes StreamHeader(const StreamHeaderFields& fields) {
  // Fourteen four-byte values make up the 56 bytes; some of them stand for a pair of 16-bit
  // fields.
  return Join({CodeBytes(fields.type), Le32(fields.handler),
               Le32(0),  // dwFlags
               Le32(0),  // wPriority, wLanguage
               Le32(0),  // dwInitialFrames
               Le32(fields.scale), Le32(fields.rate),
               Le32(0),  // dwStart
               Le32(fields.length),
               Le32(0),           // dwSuggestedBufferSize
               Le32(0xFFFFFFFF),  // dwQuality
               Le32(0),           // dwSampleSize
               Le32(0),           // rcFrame left, top
               Le32(0)});         // rcFrame right, bottom
}

Bytes BitmapInfo(const BitmapFields& fields, const Bytes& extra) {
  // The size field stays 40 even when extra bytes follow. A negative height keeps its bits through
  // the cast: -24 is written as 0xFFFFFFE8.
  Bytes body = Join({Le32(40), Le32(static_cast<std::uint32_t>(fields.width)),
                     Le32(static_cast<std::uint32_t>(fields.height)), Le16(1),
                     Le16(fields.bitCount), Le32(fields.compression)});
  body.resize(40);  // biSizeImage, resolution and colour counts stay 0
  return Join({body, extra});
}

Bytes WaveFormat(const WaveFields& fields) {
  return Join({Le16(fields.tag), Le16(fields.channels), Le32(fields.samplesPerSec),
               Le32(fields.avgBytesPerSec), Le16(fields.blockAlign), Le16(fields.bitsPerSample)});
}

Bytes WaveFormatEx(const WaveFields& fields, const Bytes& extra) {
  return Join({WaveFormat(fields), Le16(static_cast<std::uint16_t>(extra.size())), extra});
}

Bytes MainHeader(std::uint32_t microSecPerFrame, std::uint32_t totalFrames) {
  // The 12 filler bytes put totalFrames at offset 16; the resize then fills the rest of the body
  // with zeros.
  Bytes body = Join({Le32(microSecPerFrame), Filler(12), Le32(totalFrames)});
  body.resize(56);
  return body;
}

Bytes StreamList(const StreamHeaderFields& header, const Bytes& format) {
  return List("strl", {Chunk("strh", StreamHeader(header)), Chunk("strf", format)});
}

Bytes Avi(std::initializer_list<Bytes> streamLists, std::size_t moviSize, std::size_t indexSize) {
  // 100000 microseconds per frame and 2 frames agree with the defaults of StreamHeaderFields: rate
  // 10 over scale 1, length 2.
  return Riff("AVI ",
              {List("hdrl", {Chunk("avih", MainHeader(100000, 2)), Join(streamLists)}),
               List("movi", {Filler(moviSize, 0xAB)}), Chunk("idx1", Filler(indexSize, 0xCD))});
}

Bytes Wave(const Bytes& format, std::size_t dataSize) {
  return Riff("WAVE", {Chunk("fmt ", format), Chunk("data", Filler(dataSize, 0x80))});
}

Bytes WideRiff(std::string_view magic, const WideSizes& sizes,
               std::initializer_list<Bytes> children) {
  const Bytes joined = Join(children);
  Bytes table;
  for (const TableSize& entry : sizes.table)
    table = Join({table, CodeBytes(entry.code), Le64(entry.size)});
  // 8 bytes of chunk header, 28 of fixed fields (three 64-bit sizes and the 32-bit table length)
  // and 12 for each table entry. The sum is always even, so Chunk adds no pad byte that this would
  // miss.
  const std::size_t ds64Size = 8 + 28 + table.size();
  // The leading 4 is the "WAVE" code. For WideWave with a 16-byte format and 64 data bytes this
  // gives 4 + 36 + 96 = 136, in a file of 144 bytes.
  const std::uint64_t riffSize = sizes.riff.value_or(4 + ds64Size + joined.size());
  const auto tableLength = static_cast<std::uint32_t>(sizes.table.size());
  const Bytes ds64 = Chunk("ds64", Join({Le64(riffSize), Le64(sizes.data), Le64(sizes.samples),
                                         Le32(sizes.tableLength.value_or(tableLength)), table}));
  Bytes file = Riff("WAVE", {ds64, joined});
  // Replaces the "RIFF" code in place, so magic must have exactly four characters; a longer one
  // would overwrite what follows.
  std::copy(magic.begin(), magic.end(), file.begin());
  // All ones in the 32-bit field send a reader to ds64 for the real size.
  PatchLe32(file, 4, 0xFFFFFFFF);
  return file;
}

Bytes WideWave(std::string_view magic, const Bytes& format, std::size_t dataSize) {
  // The data chunk comes from ChunkDeclaring, so an odd dataSize gets no pad byte.
  return WideRiff(
      magic, {.data = dataSize},
      {Chunk("fmt ", format), ChunkDeclaring("data", 0xFFFFFFFF, Filler(dataSize, 0x80))});
}

}  // namespace tarvelo::test
