// Damaged copies of a file: cut at a spread of lengths, and with bytes overwritten at fixed
// places, the same for every run.
#ifndef TARVELO_TESTS_HOSTILE_DAMAGED_COPIES_H_
#define TARVELO_TESTS_HOSTILE_DAMAGED_COPIES_H_

#include <span>
#include <string>
#include <vector>

namespace tarvelo::test {

struct DamagedCopy {
  std::string label;  // how the copy was damaged, e.g. "cut to 12 bytes"
  std::vector<unsigned char> bytes;
};

// Returns the file cut to 0, 1, 4, 11, 12, 13, 64 and 100 bytes, half and all but one byte
// (each length shorter than the file, once), then the whole file with size-like words set to
// all ones and to zero, with bytes inverted across the file and across its headers, and
// followed by a long run of zeros or of all-ones bytes.
std::vector<DamagedCopy> DamagedCopies(std::span<const unsigned char> file);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_HOSTILE_DAMAGED_COPIES_H_
