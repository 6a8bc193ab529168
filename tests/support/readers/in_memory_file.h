// A file in memory holding a test's bytes, for the libavformat reader, which reads a descriptor.
#ifndef TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_
#define TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

class InMemoryFile {
 public:
  // Writes the bytes and leaves the descriptor at their start; fails the test if it cannot.
  explicit InMemoryFile(const Bytes& bytes);
  InMemoryFile(const InMemoryFile&) = delete;
  InMemoryFile& operator=(const InMemoryFile&) = delete;
  ~InMemoryFile();
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_
