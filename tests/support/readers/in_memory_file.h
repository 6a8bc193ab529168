// A file in memory holding given bytes, for the libavformat reader, which reads a descriptor.
#ifndef TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_
#define TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_

#include <vector>

#include "platform/media_api.h"

namespace tarvelo::test {

class InMemoryFile {
 public:
  // Writes the bytes and leaves the file at its start; fails the test when it cannot.
  explicit InMemoryFile(const std::vector<BYTE>& bytes);
  InMemoryFile(const InMemoryFile&) = delete;
  InMemoryFile& operator=(const InMemoryFile&) = delete;
  ~InMemoryFile();
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_IN_MEMORY_FILE_H_
