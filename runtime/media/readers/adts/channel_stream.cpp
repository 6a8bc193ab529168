// Follows the syntax of individual_channel_stream in the order and with the checks of
// libavformat's decoder, keeping of each field only what the fields after it depend on.
#include "runtime/media/readers/adts/channel_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/media/readers/adts/aac_codebooks.h"
#include "runtime/media/readers/adts/scalefactor_bands.h"

namespace mediaplatform::adts {
namespace {

constexpr std::uint32_t kEightShortWindows = 2;
constexpr int kShortWindows = 8;
constexpr std::uint32_t kReservedMidSide = 3;
// The codebook numbers of a section that are no spectral book.
constexpr std::uint32_t kZeroBand = 0;
constexpr std::uint32_t kReservedBand = 12;
constexpr std::uint32_t kNoiseBand = 13;  // 14 and 15: intensity
constexpr int kNoScalefactorChange = 60;
constexpr std::uint32_t kMostScalefactor = 255;
constexpr int kNoiseStartBits = 9;
constexpr int kMostNoiseShapingOrder = 12;  // of a long window; the decoder's for low complexity
constexpr int kMostShortNoiseShapingOrder = 7;
// Book 11's value that an escape sequence follows, and the most leading ones of one.
constexpr int kEscapeValue = 16;
constexpr int kMostEscapeOnes = 8;
constexpr int kMaxBands = 8 * 15;  // of eight short windows; more than any long window's 51

// A channel's window information: its bands, their groups, the bands in use.
struct Windows {
  bool eightShort = false;
  std::span<const std::uint16_t> bands;  // the band offsets, the window's end last
  int usedBands = 0;
  int groups = 1;
  std::array<int, kShortWindows> groupLength{1};
};

// ics_info: false for prediction (of the main and long term prediction profiles) and for more
// bands in use than the window has.
bool ReadWindows(BitReader& bits, int samplingIndex, Windows& windows) {
  bits.Skip(1);  // reserved: the decoder only warns
  windows.eightShort = bits.Read(2) == kEightShortWindows;
  bits.Skip(1);  // the window's shape
  windows.groups = 1;
  windows.groupLength = {1};
  if (windows.eightShort) {
    windows.bands = ShortWindowBands(samplingIndex);
    windows.usedBands = static_cast<int>(bits.Read(4));
    for (int i = 1; i < kShortWindows; ++i) {
      if (bits.Read(1) != 0) {
        ++windows.groupLength[static_cast<std::size_t>(windows.groups - 1)];
      } else {
        windows.groupLength[static_cast<std::size_t>(windows.groups++)] = 1;
      }
    }
  } else {
    windows.bands = LongWindowBands(samplingIndex);
    windows.usedBands = static_cast<int>(bits.Read(6));
    if (bits.Read(1) != 0) return false;  // predictor data present
  }
  return !bits.Overrun() && windows.usedBands < static_cast<int>(windows.bands.size());
}

// section_data: each band's codebook number, group after group.
bool ReadSections(BitReader& bits, const Windows& windows,
                  std::array<std::uint8_t, kMaxBands>& books) {
  const int lengthBits = windows.eightShort ? 3 : 5;
  const std::uint32_t escape = (1u << lengthBits) - 1;
  std::size_t at = 0;
  for (int group = 0; group < windows.groups; ++group) {
    for (int band = 0; band < windows.usedBands;) {
      const std::uint32_t book = bits.Read(4);
      if (book == kReservedBand) return false;
      int end = band;
      std::uint32_t increment = 0;
      do {
        increment = bits.Read(lengthBits);
        end += static_cast<int>(increment);
        if (bits.Overrun() || end > windows.usedBands) return false;
      } while (increment == escape);
      for (; band < end; ++band) books[at++] = static_cast<std::uint8_t>(book);
    }
  }
  return true;
}

// scale_factor_data: the scale factors stay within the decoder's range; the first noise
// band's energy is read as it stands.
bool ReadScalefactors(BitReader& bits, const Windows& windows, std::uint32_t globalGain,
                      std::span<const std::uint8_t> books) {
  int scalefactor = static_cast<int>(globalGain);
  bool firstNoise = true;
  for (const std::uint8_t book : books.first(static_cast<std::size_t>(windows.groups) *
                                             static_cast<std::size_t>(windows.usedBands))) {
    if (book == kZeroBand) continue;
    if (book == kNoiseBand && firstNoise) {
      firstNoise = false;
      bits.Skip(kNoiseStartBits);
      continue;
    }
    const std::optional<std::uint16_t> change = ReadCodeword(bits, ScalefactorCodebook());
    if (!change) return false;
    if (book >= kNoiseBand) continue;  // a noise energy or an intensity position: clipped
    scalefactor += *change - kNoScalefactorChange;
    if (scalefactor < 0 || scalefactor > static_cast<int>(kMostScalefactor)) return false;
  }
  return !bits.Overrun();
}

// pulse_data, which only long windows may carry, every pulse within the window.
bool ReadPulses(BitReader& bits, const Windows& windows) {
  if (bits.Read(1) == 0) return true;
  if (windows.eightShort) return false;
  const std::uint32_t pulses = bits.Read(2) + 1;
  const std::uint32_t startBand = bits.Read(6);
  const std::size_t bandCount = windows.bands.size() - 1;
  if (startBand >= bandCount) return false;
  std::uint32_t line = windows.bands[startBand];
  for (std::uint32_t pulse = 0; pulse < pulses; ++pulse) {
    line += bits.Read(5);
    if (line >= windows.bands[bandCount]) return false;
    bits.Skip(4);  // the pulse's amplitude
  }
  return true;
}

// tns_data: every filter's order within the decoder's most.
bool ReadNoiseShaping(BitReader& bits, const Windows& windows) {
  if (bits.Read(1) == 0) return true;
  const int windowCount = windows.eightShort ? kShortWindows : 1;
  const int narrow = windows.eightShort ? 1 : 0;
  const int mostOrder = windows.eightShort ? kMostShortNoiseShapingOrder : kMostNoiseShapingOrder;
  for (int window = 0; window < windowCount; ++window) {
    const std::uint32_t filters = bits.Read(2 - narrow);
    if (filters == 0) continue;
    const std::uint32_t resolution = bits.Read(1);
    for (std::uint32_t filter = 0; filter < filters; ++filter) {
      bits.Skip(static_cast<std::size_t>(6 - 2 * narrow));  // the filter's length
      const auto order = static_cast<int>(bits.Read(5 - 2 * narrow));
      if (order > mostOrder) return false;
      if (order == 0) continue;
      bits.Skip(1);  // the direction
      const std::uint32_t compressed = bits.Read(1);
      bits.Skip(static_cast<std::size_t>(order) * (resolution + 3 - compressed));
    }
  }
  return !bits.Overrun();
}

// An escape sequence of book 11: leading ones, a zero, and four bits more than there were
// ones.
bool SkipEscape(BitReader& bits) {
  int ones = 0;
  while (bits.Read(1) != 0) {
    if (bits.Overrun() || ++ones > kMostEscapeOnes) return false;
  }
  bits.Skip(static_cast<std::size_t>(ones + 4));
  return !bits.Overrun();
}

// What follows a spectral codeword: in the unsigned books (3, 4, 7 to 11) a sign bit for each
// of its values that is not zero, and in book 11 an escape sequence for each value of 16.
struct CodewordTail {
  std::uint8_t signs = 0;
  std::uint8_t escapes = 0;
};
constexpr std::size_t kMostSymbols = 17 * 17;
constexpr int kBooks = 11;

// The tails of every symbol of every book: a symbol holds its values as digits of the book's
// modulus (3 for the quadruples of books 1 to 4, else the largest value plus one, or twice it
// plus one for the signed pairs of books 5 and 6).
constexpr auto kTails = [] {
  constexpr std::array<int, kBooks + 1> kModulus = {0, 3, 3, 3, 3, 9, 9, 8, 8, 13, 13, 17};
  std::array<std::array<CodewordTail, kMostSymbols>, kBooks + 1> tails{};
  for (int book = 3; book <= kBooks; ++book) {
    if (book == 5 || book == 6) continue;
    const int modulus = kModulus[static_cast<std::size_t>(book)];
    const int values = book <= 4 ? 4 : 2;
    int symbols = 1;
    for (int i = 0; i < values; ++i) symbols *= modulus;
    for (int symbol = 0; symbol < symbols; ++symbol) {
      CodewordTail& tail = tails[static_cast<std::size_t>(book)][static_cast<std::size_t>(symbol)];
      for (int rest = symbol, i = 0; i < values; ++i, rest /= modulus) {
        if (rest % modulus != 0) ++tail.signs;
        if (rest % modulus == kEscapeValue) ++tail.escapes;
      }
    }
  }
  return tails;
}();

// The codewords of count spectral lines in a book, four lines a codeword in books 1 to 4 and
// two in the others, each with its tail.
bool SkipLines(BitReader& bits, std::uint32_t book, int count) {
  const Codebook& codebook = SpectralCodebook(static_cast<int>(book));
  const std::span<const CodewordTail, kMostSymbols> tails = kTails[book];
  for (int line = 0; line < count; line += book <= 4 ? 4 : 2) {
    const std::optional<std::uint16_t> symbol = ReadCodeword(bits, codebook);
    if (!symbol) return false;
    const CodewordTail tail = tails[*symbol];
    if (tail.signs != 0) bits.Skip(tail.signs);
    for (int escape = 0; escape < tail.escapes; ++escape) {
      if (!SkipEscape(bits)) return false;
    }
  }
  return !bits.Overrun();
}

// spectral_data: every band in use that a spectral book codes, window by window of its group.
bool ReadSpectra(BitReader& bits, const Windows& windows, std::span<const std::uint8_t> books) {
  std::size_t at = 0;
  for (int group = 0; group < windows.groups; ++group) {
    for (int band = 0; band < windows.usedBands; ++band) {
      const std::uint32_t book = books[at++];
      if (book == kZeroBand || book >= kNoiseBand) continue;
      const int width = windows.bands[static_cast<std::size_t>(band) + 1] -
                        windows.bands[static_cast<std::size_t>(band)];
      for (int window = 0; window < windows.groupLength[static_cast<std::size_t>(group)];
           ++window) {
        if (!SkipLines(bits, book, width)) return false;
      }
    }
  }
  return true;
}

// One channel's stream from its global gain, its window information read before it when it
// shares its pair's.
bool ReadStream(BitReader& bits, int samplingIndex, Windows& windows, bool sharedWindows) {
  const std::uint32_t globalGain = bits.Read(8);
  if (!sharedWindows && !ReadWindows(bits, samplingIndex, windows)) return false;
  std::array<std::uint8_t, kMaxBands> books{};
  return ReadSections(bits, windows, books) && ReadScalefactors(bits, windows, globalGain, books) &&
         ReadPulses(bits, windows) && ReadNoiseShaping(bits, windows) &&
         bits.Read(1) == 0 &&  // no gain control
         ReadSpectra(bits, windows, books) && !bits.Overrun();
}

}  // namespace

bool ReadSingleChannel(BitReader& bits, int samplingIndex) {
  Windows windows;
  return ReadStream(bits, samplingIndex, windows, false);
}

bool ReadChannelPair(BitReader& bits, int samplingIndex) {
  const bool sharedWindows = bits.Read(1) != 0;
  Windows windows;
  if (sharedWindows) {
    if (!ReadWindows(bits, samplingIndex, windows)) return false;
    const std::uint32_t midSide = bits.Read(2);
    if (midSide == kReservedMidSide) return false;
    if (midSide == 1) {
      bits.Skip(static_cast<std::size_t>(windows.groups) *
                static_cast<std::size_t>(windows.usedBands));
    }
  }
  Windows second = windows;
  return ReadStream(bits, samplingIndex, windows, sharedWindows) &&
         ReadStream(bits, samplingIndex, second, sharedWindows);
}

}  // namespace mediaplatform::adts
