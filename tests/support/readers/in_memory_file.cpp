// Writes a test's bytes to a file in memory.
#include "tests/support/readers/in_memory_file.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvelo::test {

InMemoryFile::InMemoryFile(const Bytes& bytes) : descriptor_(memfd_create("built-file", 0)) {
  EXPECT_GE(descriptor_, 0);
  EXPECT_EQ(write(descriptor_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(lseek(descriptor_, 0, SEEK_SET), 0);
}

InMemoryFile::~InMemoryFile() { close(descriptor_); }

}  // namespace tarvelo::test
