// Reads the start of a file with the bare system calls, as cheaply as a reader can.
#include "bench/floor_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace bench {
namespace {

// Closes the descriptor when the read is done, thrown out of or not.
class Descriptor {
 public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const noexcept { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::size_t ReadFileStart(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "Cannot open " + file.string());
  const Descriptor descriptor(fd);
  std::array<char, kFloorBytes> buffer;
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t got = ::read(descriptor.get(), buffer.data() + total, buffer.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      throw std::system_error(errno, std::generic_category(), "Cannot read " + file.string());
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

}  // namespace bench
