// The Huffman codebooks of AAC's raw data blocks, and the reading of one codeword, which the
// walk over a first frame's spectral data needs to find the elements after it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_AAC_CODEBOOKS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_AAC_CODEBOOKS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/media/readers/common/bit_reader.h"

namespace mediaplatform::adts {

// A codeword moved to the top bits of 32, its symbol's index in the book and its length.
struct Codeword {
  std::uint32_t aligned;
  std::uint16_t symbol;
  std::uint8_t length;
};

// The codewords of a book that a string of bits may start, for each value of its first 8.
struct PrefixRange {
  std::uint16_t first;
  std::uint16_t end;
};
inline constexpr int kPrefixBits = 8;
using PrefixRanges = std::array<PrefixRange, std::size_t{1} << kPrefixBits>;

// A book's codewords, sorted by their aligned bits, the length of its longest, and its ranges
// by prefix.
struct Codebook {
  std::span<const Codeword> words;
  int longest;
  const PrefixRanges* prefixes;
};

// The book of scale factor differences, symbol 60 being no difference.
const Codebook& ScalefactorCodebook();
// The spectral book of a section's codebook number, 1 to 11.
const Codebook& SpectralCodebook(int book);

// Reads the codeword at the reader's position: its symbol, or none when the bits left start
// none.
std::optional<std::uint16_t> ReadCodeword(BitReader& bits, const Codebook& book);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_AAC_CODEBOOKS_H_
