#include "tests/hostile/damaged_copies.h"

#include <algorithm>
#include <cstddef>

namespace tarvelo::test {
namespace {

// Where containers keep sizes and counts near their start: the RIFF size, the first chunk's
// size, the AVI main header's size and fields, and words further into the stream headers.
constexpr std::size_t kWordOffsets[] = {0, 4, 16, 28, 40, 64, 88, 120, 160};
constexpr std::size_t kPadding = 256 * 1024;

// Appends the file cut to each length below its size, each length once.
void AddCuts(std::span<const unsigned char> file, std::vector<DamagedCopy>& copies) {
  std::vector<std::size_t> lengths = {
      0, 1, 4, 11, 12, 13, 64, 100, file.size() / 2, file.size() == 0 ? 0 : file.size() - 1};
  std::ranges::sort(lengths);
  const auto [end, last] = std::ranges::unique(lengths);
  lengths.erase(end, last);
  for (std::size_t length : lengths) {
    if (length >= file.size()) continue;
    copies.push_back({"cut to " + std::to_string(length) + " bytes",
                      std::vector<unsigned char>(file.begin(), file.begin() + length)});
  }
}

// Appends copies with the 32-bit word at each offset that the file holds set to the value.
void AddWords(std::span<const unsigned char> file, unsigned char fill, const char* valueName,
              std::vector<DamagedCopy>& copies) {
  for (std::size_t offset : kWordOffsets) {
    if (offset + 4 > file.size()) continue;
    std::vector<unsigned char> bytes(file.begin(), file.end());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 4, fill);
    copies.push_back({"word at " + std::to_string(offset) + " set to " + valueName, bytes});
  }
}

// Appends a copy with the bytes from first to end (at most the file's end), step apart, inverted.
void AddInverted(std::span<const unsigned char> file, std::size_t first, std::size_t step,
                 std::size_t end, const std::string& label, std::vector<DamagedCopy>& copies) {
  std::vector<unsigned char> bytes(file.begin(), file.end());
  for (std::size_t at = first; at < std::min(end, bytes.size()); at += step)
    bytes[at] = static_cast<unsigned char>(~bytes[at]);
  copies.push_back({label, bytes});
}

// Appends the whole file followed by the given number of bytes of the value, as a download
// that was stopped in a file made at full size.
void AddPadded(std::span<const unsigned char> file, std::size_t bytes, unsigned char fill,
               const std::string& label, std::vector<DamagedCopy>& copies) {
  std::vector<unsigned char> padded(file.begin(), file.end());
  padded.resize(file.size() + bytes, fill);
  copies.push_back({label, padded});
}

}  // namespace

std::vector<DamagedCopy> DamagedCopies(std::span<const unsigned char> file) {
  std::vector<DamagedCopy> copies;
  AddCuts(file, copies);
  AddWords(file, 0xFF, "all ones", copies);
  AddWords(file, 0x00, "zero", copies);
  if (file.size() >= 8)
    AddInverted(file, 0, file.size() / 8, file.size(), "a byte inverted every eighth of the file",
                copies);
  AddInverted(file, 12, 13, 512, "every 13th byte of the first 512 inverted", copies);
  AddInverted(file, 48, 1, 112, "bytes 48 to 111 inverted", copies);
  AddPadded(file, kPadding, 0x00, "followed by 256 KiB of zeros", copies);
  AddPadded(file, kPadding, 0xFF, "followed by 256 KiB of all-ones bytes", copies);
  return copies;
}

}  // namespace tarvelo::test
