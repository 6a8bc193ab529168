// Builds small RIFF files in memory, whole or with the damage a test wants, on the byte
// writer; the chunks of every RIFF-like format (AVI, WAV, RF64, and the IFF forms) start here.
#ifndef TARVELO_TESTS_SUPPORT_READERS_RIFF_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_RIFF_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/media_api.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// Returns the four-character code of text, its first character in the lowest byte.
std::uint32_t Code(std::string_view text);
// Returns the offset of the nth (from 0) occurrence of a four-character code; fails the test
// when there is none.
std::size_t OffsetOf(const Bytes& bytes, std::string_view code, int nth = 0);
// Returns the body of the nth chunk with the given code, as its header declares it.
Bytes ChunkBody(const Bytes& bytes, std::string_view code, int nth = 0);

// Makes a chunk: code, body size, body and the pad byte of an odd size.
Bytes Chunk(std::string_view code, const Bytes& body);
// Makes a chunk whose header declares declaredSize, whatever the body holds; no pad byte.
Bytes ChunkDeclaring(std::string_view code, std::uint32_t declaredSize, const Bytes& body);
// Makes a LIST of the given type around the children.
Bytes List(std::string_view type, std::initializer_list<Bytes> children);
// Makes a whole RIFF file of the given form around the children.
Bytes Riff(std::string_view form, std::initializer_list<Bytes> children);

// The strh fields the readers look at.
struct StreamHeaderFields {
  std::string_view type = "vids";
  std::uint32_t handler = 0;
  std::uint32_t scale = 1;
  std::uint32_t rate = 10;
  std::uint32_t length = 2;
};
// Makes a 56-byte strh body.
Bytes StreamHeader(const StreamHeaderFields& fields);

// The BITMAPINFOHEADER fields the readers look at.
struct BitmapFields {
  std::int32_t width = 32;
  std::int32_t height = 24;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
};
// Makes a 40-byte BITMAPINFOHEADER followed by the extra bytes (masks, palette).
Bytes BitmapInfo(const BitmapFields& fields, const Bytes& extra = {});

// The WAVEFORMAT fields.
struct WaveFields {
  std::uint16_t tag = 1;
  std::uint16_t channels = 2;
  std::uint32_t samplesPerSec = 8000;
  std::uint32_t avgBytesPerSec = 32000;
  std::uint16_t blockAlign = 4;
  std::uint16_t bitsPerSample = 16;
};
// Makes a 16-byte PCMWAVEFORMAT, without cbSize.
Bytes WaveFormat(const WaveFields& fields);
// Makes a WAVEFORMATEX whose cbSize counts the extra bytes that follow it.
Bytes WaveFormatEx(const WaveFields& fields, const Bytes& extra = {});

// Makes a 56-byte avih body.
Bytes MainHeader(std::uint32_t microSecPerFrame, std::uint32_t totalFrames);
// Makes a strl list of a strh and a strf.
Bytes StreamList(const StreamHeaderFields& header, const Bytes& format);
// Makes an AVI file: avih, the stream lists, and a movi list and idx1 of the given sizes.
Bytes Avi(std::initializer_list<Bytes> streamLists, std::size_t moviSize = 16,
          std::size_t indexSize = 16);
// Makes a WAV file of a format chunk body and a data chunk of the given size.
Bytes Wave(const Bytes& format, std::size_t dataSize = 64);

// One entry of a ds64 chunk's table: the 64-bit size of a chunk with the given code.
struct TableSize {
  std::string_view code;
  std::uint64_t size;
};
// The 64-bit sizes of a ds64 chunk.
struct WideSizes {
  // none: the size of what the file holds after the field
  std::optional<std::uint64_t> riff = std::nullopt;
  std::uint64_t data = 0;
  std::uint64_t samples = 0;
  std::vector<TableSize> table = {};
  // the table length that the chunk states; none: the entries' count
  std::optional<std::uint32_t> tableLength = std::nullopt;
};
// Makes a 64-bit WAV (magic "RF64" or "BW64") whose RIFF size refers to its ds64 chunk: ds64
// with the given sizes and table, then the children as they are.
Bytes WideRiff(std::string_view magic, const WideSizes& sizes,
               std::initializer_list<Bytes> children);
// Makes a 64-bit WAV of a format chunk body and a data chunk of the given size, whose header
// refers to ds64 for its size.
Bytes WideWave(std::string_view magic, const Bytes& format, std::size_t dataSize = 64);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_RIFF_BUILDER_H_
