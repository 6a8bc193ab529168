// Builds small RIFF files in memory.
#include "tests/runtime/media/readers/riff/riff_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rifftest {
namespace {

// Appends the low byte first, so 0x1234 becomes 34 12. The wider and the text fields below are
// built on this order.
void AppendLe16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<BYTE>(value));
  bytes.push_back(static_cast<BYTE>(value >> 8));
}

void AppendLe32(Bytes& bytes, std::uint32_t value) {
  AppendLe16(bytes, static_cast<std::uint16_t>(value));
  AppendLe16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Code() puts the first character in the lowest byte, so the characters land in reading order. A
// code shorter than four characters is filled up with zero bytes.
void AppendCode(Bytes& bytes, std::string_view code) { AppendLe32(bytes, Code(code)); }

// Makes a chunk whose body is a type code followed by the children.
Bytes Container(std::string_view code, std::string_view type,
                std::initializer_list<Bytes> children) {
  Bytes body;
  AppendCode(body, type);
  const Bytes joined = Join(children);
  body.insert(body.end(), joined.begin(), joined.end());
  // The declared size covers the type code and the children, so a list without children declares
  // 4.
  return Chunk(code, body);
}

}  // namespace

// Packs up to four characters, the first lowest: "LIST" gives 0x5453494C. Further characters are
// ignored. The cast through unsigned char keeps a character above 0x7F from spreading its sign
// into the higher bytes.
std::uint32_t Code(std::string_view text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
    code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return code;
}

// Puts the parts end to end without padding, so a part of odd length shifts what follows to an odd
// offset.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Bytes Le32(std::uint32_t value) {
  Bytes bytes;
  AppendLe32(bytes, value);
  return bytes;
}

Bytes Le64(std::uint64_t value) {
  return Join(
      {Le32(static_cast<std::uint32_t>(value)), Le32(static_cast<std::uint32_t>(value >> 32))});
}

Bytes Filler(std::size_t count, BYTE value) { return Bytes(count, value); }

// Overwrites four bytes in place. A failed ASSERT_LE records the failure and returns before
// anything is written; gtest allows it here because the function returns void.
void PatchLe32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  ASSERT_LE(offset + 4, bytes.size());
  const Bytes encoded = Le32(value);
  std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Finds the nth occurrence, counted from 0. It compares raw bytes at every offset, so the same
// four bytes inside a body count too. If there are too few, the test fails but goes on with offset
// 0.
std::size_t OffsetOf(const Bytes& bytes, std::string_view code, int nth) {
  Bytes needle;
  AppendCode(needle, code);
  auto at = bytes.begin();
  // Stepping one byte past a match keeps the next search from finding the same one again.
  for (int seen = 0;; ++seen, ++at) {
    at = std::search(at, bytes.end(), needle.begin(), needle.end());
    if (at == bytes.end()) {
      ADD_FAILURE() << "no " << code << " number " << nth;
      return 0;
    }
    if (seen == nth) return static_cast<std::size_t>(at - bytes.begin());
  }
}

// Takes the body after the 8-byte chunk header, whose last four bytes hold the size.
Bytes ChunkBody(const Bytes& bytes, std::string_view code, int nth) {
  const std::size_t body = OffsetOf(bytes, code, nth) + 8;
  if (body > bytes.size()) return {};
  const std::size_t size = static_cast<std::size_t>(bytes[body - 4]) | bytes[body - 3] << 8 |
                           bytes[body - 2] << 16 | static_cast<std::size_t>(bytes[body - 1]) << 24;
  const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(body);
  // Cuts the declared size to the bytes present, so a chunk that declares 0xFFFFFFFF yields what
  // the file really holds.
  return Bytes(begin, begin + static_cast<std::ptrdiff_t>(std::min(size, bytes.size() - body)));
}

// Writes the declared size as given, whatever the body's length, and adds no pad byte. This is how
// a test makes a chunk whose header disagrees with its contents.
Bytes ChunkDeclaring(std::string_view code, std::uint32_t declaredSize, const Bytes& body) {
  Bytes chunk;
  AppendCode(chunk, code);
  AppendLe32(chunk, declaredSize);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

// RIFF chunks start at even offsets, so an odd body gets a pad byte that the size leaves out: 3
// bytes of body declare 3 and take 12 with the header.
Bytes Chunk(std::string_view code, const Bytes& body) {
  Bytes chunk = ChunkDeclaring(code, static_cast<std::uint32_t>(body.size()), body);
  if (body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

Bytes List(std::string_view type, std::initializer_list<Bytes> children) {
  return Container("LIST", type, children);
}

Bytes Riff(std::string_view form, std::initializer_list<Bytes> children) {
  return Container("RIFF", form, children);
}

// Writes the 56-byte strh body. Fields are placed by order alone, so adding or dropping one moves
// all that follow.
Bytes StreamHeader(const StreamHeaderFields& fields) {
  Bytes body;
  AppendCode(body, fields.type);
  AppendLe32(body, fields.handler);
  AppendLe32(body, 0);  // dwFlags
  AppendLe32(body, 0);  // wPriority, wLanguage
  AppendLe32(body, 0);  // dwInitialFrames
  // Rate over scale is the number of units per second: with scale 1 and rate 8000, a length of 16
  // lasts 2 ms.
  AppendLe32(body, fields.scale);
  AppendLe32(body, fields.rate);
  AppendLe32(body, 0);  // dwStart
  AppendLe32(body, fields.length);
  AppendLe32(body, 0);           // dwSuggestedBufferSize
  AppendLe32(body, 0xFFFFFFFF);  // dwQuality
  AppendLe32(body, 0);           // dwSampleSize
  AppendLe32(body, 0);           // rcFrame left, top
  AppendLe32(body, 0);           // rcFrame right, bottom
  return body;
}

// The size field stays 40 even with extra bytes, which are counted only by the enclosing chunk.
Bytes BitmapInfo(const BitmapFields& fields, const Bytes& extra) {
  Bytes body;
  AppendLe32(body, 40);
  AppendLe32(body, static_cast<std::uint32_t>(fields.width));
  AppendLe32(body, static_cast<std::uint32_t>(fields.height));
  AppendLe16(body, 1);
  AppendLe16(body, fields.bitCount);
  AppendLe32(body, fields.compression);
  body.resize(40);  // biSizeImage, resolution and colour counts stay 0
  body.insert(body.end(), extra.begin(), extra.end());
  return body;
}

// The 16-byte form, which ends at the bits per sample and has no count of extra bytes.
Bytes WaveFormat(const WaveFields& fields) {
  Bytes body;
  AppendLe16(body, fields.tag);
  AppendLe16(body, fields.channels);
  AppendLe32(body, fields.samplesPerSec);
  AppendLe32(body, fields.avgBytesPerSec);
  AppendLe16(body, fields.blockAlign);
  AppendLe16(body, fields.bitsPerSample);
  return body;
}

// Adds the 16-bit count and then the extra bytes, 18 bytes in all when there are none. The count
// can state at most 65535.
Bytes WaveFormatEx(const WaveFields& fields, const Bytes& extra) {
  Bytes body = WaveFormat(fields);
  AppendLe16(body, static_cast<std::uint16_t>(extra.size()));
  body.insert(body.end(), extra.begin(), extra.end());
  return body;
}

Bytes MainHeader(std::uint32_t microSecPerFrame, std::uint32_t totalFrames) {
  Bytes body;
  AppendLe32(body, microSecPerFrame);
  // Zero-fills up to offset 16, where the total frame count belongs; the second resize fills the
  // rest of the 56 bytes.
  body.resize(16);
  AppendLe32(body, totalFrames);
  body.resize(56);
  return body;
}

Bytes StreamList(const StreamHeaderFields& header, const Bytes& format) {
  return List("strl", {Chunk("strh", StreamHeader(header)), Chunk("strf", format)});
}

// The movie list holds plain filler rather than chunks, and idx1 is present even when its size is
// 0.
Bytes Avi(std::initializer_list<Bytes> streamLists, std::size_t moviSize, std::size_t indexSize) {
  return Riff("AVI ",
              {List("hdrl", {Chunk("avih", MainHeader(100000, 2)), Join(streamLists)}),
               List("movi", {Filler(moviSize, 0xAB)}), Chunk("idx1", Filler(indexSize, 0xCD))});
}

Bytes Wave(const Bytes& format, std::size_t dataSize) {
  return Riff("WAVE", {Chunk("fmt ", format), Chunk("data", Filler(dataSize, 0x80))});
}

// Makes a file whose 32-bit RIFF size is only a marker, with the real sizes in a leading ds64
// chunk. Sizes the caller sets replace the computed ones, so they can contradict the contents.
Bytes WideRiff(std::string_view magic, const WideSizes& sizes,
               std::initializer_list<Bytes> children) {
  const Bytes joined = Join(children);
  Bytes table;
  for (const TableSize& entry : sizes.table) {
    AppendCode(table, entry.code);
    const Bytes size = Le64(entry.size);
    table.insert(table.end(), size.begin(), size.end());
  }
  // Chunk header, then three 64-bit sizes and the 32-bit table length, then 12 bytes per table
  // entry. Without a table and with 100 bytes of children, the RIFF size is 4 + 36 + 100 = 140.
  const std::size_t ds64Size = 8 + 28 + table.size();
  const std::uint64_t riffSize = sizes.riff.value_or(4 + ds64Size + joined.size());
  const auto tableLength = static_cast<std::uint32_t>(sizes.table.size());
  const Bytes ds64 = Chunk("ds64", Join({Le64(riffSize), Le64(sizes.data), Le64(sizes.samples),
                                         Le32(sizes.tableLength.value_or(tableLength)), table}));
  Bytes file = Riff("WAVE", {ds64, joined});
  // The magic is copied whole over "RIFF", so it has to be four characters long.
  std::copy(magic.begin(), magic.end(), file.begin());
  PatchLe32(file, 4, 0xFFFFFFFF);
  return file;
}

// The data chunk declares 0xFFFFFFFF, leaving its true size to the ds64 chunk.
Bytes WideWave(std::string_view magic, const Bytes& format, std::size_t dataSize) {
  return WideRiff(
      magic, {.data = dataSize},
      {Chunk("fmt ", format), ChunkDeclaring("data", 0xFFFFFFFF, Filler(dataSize, 0x80))});
}

}  // namespace rifftest
