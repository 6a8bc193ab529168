// Computes page CRCs: a probe checks every page of the file's last 64 KiB, so 16 bytes at a time
// by carry-less multiplication where the processor has it, else a byte at a time by a table.
#include "runtime/media/readers/ogg/page_crc.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "runtime/media/readers/ogg/ogg_page.h"

namespace mediaplatform::ogg {
namespace {

constexpr std::uint64_t kPolynomial = 0x104C11DB7;

// Each byte's remainder.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint64_t value = std::uint64_t{i} << 24;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 0x80000000U) ? (value << 1) ^ kPolynomial : value << 1;
    table[i] = static_cast<std::uint32_t>(value);
  }
  return table;
}();

std::uint32_t TableCrc(std::uint32_t crc, std::span<const BYTE> bytes) {
  for (const BYTE byte : bytes) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
  return crc;
}

#if defined(__x86_64__)
// x^power modulo the polynomial.
constexpr std::uint64_t PowerOfX(int power) {
  std::uint64_t value = 1;
  for (int i = 0; i < power; ++i) {
    value <<= 1;
    if (value & (std::uint64_t{1} << 32)) value ^= kPolynomial;
  }
  return value;
}

// The 16 bytes at offset as a polynomial of 128 terms, the first byte the highest.
[[gnu::target("pclmul,ssse3")]] __m128i Block(std::span<const BYTE> bytes, std::size_t at,
                                              __m128i reverse) {
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at)),
                          reverse);
}

// Multiplies a block by x^n modulo the polynomial, given x^(n+64) and x^n modulo it (high and
// low): the block's high half times the one plus its low half times the other, carry-less
// products of 64 by 32 bits.
[[gnu::target("pclmul,ssse3")]] __m128i Folded(__m128i block, __m128i powers) {
  return _mm_xor_si128(_mm_clmulepi64_si128(block, powers, 0x11),
                       _mm_clmulepi64_si128(block, powers, 0x00));
}

// Folds the bytes 16 at a time, each block as a polynomial of 128 terms (its first byte the
// highest): the sum so far times x^128, plus the next block, keeps the remainder. Four sums run
// side by side over 64 bytes at a time (each times x^512) and are then folded into one. The 16
// bytes left are the table's, whose remainder times x^32 is the CRC.
[[gnu::target("pclmul,ssse3")]] std::uint32_t FoldedCrc(std::uint32_t crc,
                                                        std::span<const BYTE> bytes) {
  const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m128i by128 =
      _mm_set_epi64x(static_cast<long long>(PowerOfX(192)), static_cast<long long>(PowerOfX(128)));
  const __m128i by512 =
      _mm_set_epi64x(static_cast<long long>(PowerOfX(576)), static_cast<long long>(PowerOfX(512)));
  const __m128i start = _mm_set_epi32(static_cast<int>(crc), 0, 0, 0);
  __m128i sum = _mm_xor_si128(Block(bytes, 0, reverse), start);
  std::size_t at = 16;
  if (bytes.size() >= 64) {
    __m128i second = Block(bytes, 16, reverse);
    __m128i third = Block(bytes, 32, reverse);
    __m128i fourth = Block(bytes, 48, reverse);
    for (at = 64; bytes.size() - at >= 64; at += 64) {
      sum = _mm_xor_si128(Folded(sum, by512), Block(bytes, at, reverse));
      second = _mm_xor_si128(Folded(second, by512), Block(bytes, at + 16, reverse));
      third = _mm_xor_si128(Folded(third, by512), Block(bytes, at + 32, reverse));
      fourth = _mm_xor_si128(Folded(fourth, by512), Block(bytes, at + 48, reverse));
    }
    sum = _mm_xor_si128(Folded(sum, by128), second);
    sum = _mm_xor_si128(Folded(sum, by128), third);
    sum = _mm_xor_si128(Folded(sum, by128), fourth);
  }
  for (; bytes.size() - at >= 16; at += 16)
    sum = _mm_xor_si128(Folded(sum, by128), Block(bytes, at, reverse));
  std::array<BYTE, 16> folded;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(folded.data()), _mm_shuffle_epi8(sum, reverse));
  return TableCrc(TableCrc(0, folded), bytes.subspan(at));
}

std::uint32_t UpdateCrc(std::uint32_t crc, std::span<const BYTE> bytes) {
  static const bool folds = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
  return folds && bytes.size() >= 16 ? FoldedCrc(crc, bytes) : TableCrc(crc, bytes);
}
#else
std::uint32_t UpdateCrc(std::uint32_t crc, std::span<const BYTE> bytes) {
  return TableCrc(crc, bytes);
}
#endif

}  // namespace

std::uint32_t PageCrc(std::span<const BYTE> page) {
  std::array<BYTE, kPageLeadSize> lead;
  std::copy_n(page.begin(), kPageLeadSize, lead.begin());
  std::fill_n(lead.begin() + kCrcOffset, 4, BYTE{0});
  return UpdateCrc(UpdateCrc(0, lead), page.subspan(kPageLeadSize));
}

}  // namespace mediaplatform::ogg
