// The scale factor bands of AAC's long and short windows by sampling index (ISO/IEC 14496-3,
// tables 4.129 to 4.147): each band's first spectral line, and the end of the last.
#include "runtime/media/readers/adts/scalefactor_bands.h"

#include <array>
#include <cstdint>

namespace mediaplatform::adts {
namespace {

// Maps a sampling index to the band offsets by which the channel stream reader walks a window's
// spectrum. Two lookup arrays pick one constant table for a long or a short window, and the
// accessors return views of it, so the spans stay valid for the program's life. Entry i is where
// band i starts and entry i + 1 where it ends, so n entries describe n - 1 bands. ReadWindows
// refuses a count of used bands that is not below n, which keeps entry i + 1 inside the table.
constexpr std::uint16_t kLong96[] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,
                                     44,  48,  52,  56,  64,  72,  80,  88,  96,  108, 120,
                                     132, 144, 156, 172, 188, 212, 240, 276, 320, 384, 448,
                                     512, 576, 640, 704, 768, 832, 896, 960, 1024};
constexpr std::uint16_t kLong64[] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,
                                     48,  52,  56,  64,  72,  80,  88,  100, 112, 124, 140, 156,
                                     172, 192, 216, 240, 268, 304, 344, 384, 424, 464, 504, 544,
                                     584, 624, 664, 704, 744, 784, 824, 864, 904, 944, 984, 1024};
constexpr std::uint16_t kLong48[] = {
    0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  48,  56,  64,  72,  80,  88,
    96,  108, 120, 132, 144, 160, 176, 196, 216, 240, 264, 292, 320, 352, 384, 416, 448,
    480, 512, 544, 576, 608, 640, 672, 704, 736, 768, 800, 832, 864, 896, 928, 1024};
constexpr std::uint16_t kLong32[] = {
    0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  48,  56,  64,  72,  80,  88,  96,
    108, 120, 132, 144, 160, 176, 196, 216, 240, 264, 292, 320, 352, 384, 416, 448, 480, 512,
    544, 576, 608, 640, 672, 704, 736, 768, 800, 832, 864, 896, 928, 960, 992, 1024};
constexpr std::uint16_t kLong24[] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,
                                     52,  60,  68,  76,  84,  92,  100, 108, 116, 124, 136, 148,
                                     160, 172, 188, 204, 220, 240, 260, 284, 308, 336, 364, 396,
                                     432, 468, 508, 552, 600, 652, 704, 768, 832, 896, 960, 1024};
constexpr std::uint16_t kLong16[] = {0,   8,   16,  24,  32,  40,  48,  56,  64,  72,  80,
                                     88,  100, 112, 124, 136, 148, 160, 172, 184, 196, 212,
                                     228, 244, 260, 280, 300, 320, 344, 368, 396, 424, 456,
                                     492, 532, 572, 616, 664, 716, 772, 832, 896, 960, 1024};
// Band widths here are multiples of 4 because SkipLines passes four lines a codeword in books 1 to
// 4: the first band's 12 lines take three codewords, or six in a two-line book.
constexpr std::uint16_t kLong8[] = {0,   12,  24,  36,  48,  60,  72,  84,  96,  108, 120,
                                    132, 144, 156, 172, 188, 204, 220, 236, 252, 268, 288,
                                    308, 328, 348, 372, 396, 420, 448, 476, 508, 544, 580,
                                    620, 664, 712, 764, 820, 880, 944, 1024};
constexpr std::array<std::span<const std::uint16_t>, 13> kLongBands = {
    kLong96, kLong96, kLong64, kLong48, kLong48, kLong32, kLong24,
    kLong24, kLong16, kLong16, kLong16, kLong8,  kLong8};

// Twelve bands, so ReadWindows refuses 13 to 15 from the 4-bit count.
constexpr std::uint16_t kShort96[] = {0, 4, 8, 12, 16, 20, 24, 32, 40, 48, 64, 92, 128};
constexpr std::uint16_t kShort48[] = {0, 4, 8, 12, 16, 20, 28, 36, 44, 56, 68, 80, 96, 112, 128};
constexpr std::uint16_t kShort24[] = {0,  4,  8,  12, 16, 20, 24,  28,
                                      36, 44, 52, 64, 76, 92, 108, 128};
constexpr std::uint16_t kShort16[] = {0,  4,  8,  12, 16, 20, 24,  28,
                                      32, 40, 48, 60, 72, 88, 108, 128};
constexpr std::uint16_t kShort8[] = {0, 4, 8, 12, 16, 20, 24, 28, 36, 44, 52, 60, 72, 88, 108, 128};
// Indices 2 and 5 share a short table with their neighbours although each has its own long one. No
// table here may pass 16 entries: eight groups of 15 bands already fill the 120 books of a
// channel.
constexpr std::array<std::span<const std::uint16_t>, 13> kShortBands = {
    kShort96, kShort96, kShort96, kShort48, kShort48, kShort48, kShort24,
    kShort24, kShort16, kShort16, kShort16, kShort8,  kShort8};

}  // namespace

std::span<const std::uint16_t> LongWindowBands(int samplingIndex) {
  // The index must be 0 to 12, as operator[] does not check it and the cast turns a negative one
  // into a huge position.
  return kLongBands[static_cast<std::size_t>(samplingIndex)];
}

std::span<const std::uint16_t> ShortWindowBands(int samplingIndex) {
  return kShortBands[static_cast<std::size_t>(samplingIndex)];
}

}  // namespace mediaplatform::adts
