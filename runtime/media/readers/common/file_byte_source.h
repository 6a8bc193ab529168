// The bytes of a file on disk, for the platform's file readers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_FILE_BYTE_SOURCE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_FILE_BYTE_SOURCE_H_

#include <cstdint>
#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform {

class FileByteSource final : public ByteSource {
 public:
  FileByteSource() = default;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  // Closes the file.
  ~FileByteSource() override;

  // Opens a regular file for reading. Fails with VFW_E_NOT_FOUND when the path does not
  // exist, E_ACCESSDENIED when it may not be read or is a folder, VFW_E_UNSUPPORTED_STREAM
  // when it is another kind of file that holds no media (a pipe, a device).
  HRESULT Open(const std::string& path);

  // Returns the open file's descriptor, for a reader that reads it itself; -1 before Open.
  int Descriptor() const { return descriptor_; }
  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t offset, void* into, std::size_t count) override;

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_FILE_BYTE_SOURCE_H_
