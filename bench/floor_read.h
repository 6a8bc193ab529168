// The floor that a probe is measured against: the least work any reader of the file does.
#ifndef TARVELO_BENCH_FLOOR_READ_H_
#define TARVELO_BENCH_FLOOR_READ_H_

#include <cstddef>
#include <filesystem>

namespace bench {

// The bytes that the floor reads from the start of a file.
constexpr std::size_t kFloorBytes = 64 * 1024;

// Opens the file, reads its first kFloorBytes (fewer if it is shorter) and closes it; returns
// the number of bytes read. Throws std::system_error when the file cannot be opened or read.
std::size_t ReadFileStart(const std::filesystem::path& file);

}  // namespace bench

#endif  // TARVELO_BENCH_FLOOR_READ_H_
