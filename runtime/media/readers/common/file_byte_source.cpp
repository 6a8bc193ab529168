#include "runtime/media/readers/common/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mediaplatform {
namespace {

// Turns the reason that open() gave into the platform's status.
HRESULT OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return VFW_E_NOT_FOUND;
    case EACCES:
    case EPERM:
      return E_ACCESSDENIED;
    case ENOMEM:
      return E_OUTOFMEMORY;
    default:
      return E_FAIL;
  }
}

}  // namespace

FileByteSource::~FileByteSource() {
  if (descriptor_ >= 0) close(descriptor_);
}

HRESULT FileByteSource::Open(const std::string& path) {
  // O_NONBLOCK keeps a named pipe from blocking the open; it does not change regular files.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return OpenFailure(errno);
  struct stat status {};
  // A folder is refused as Windows refuses to open one as a file: access is denied.
  const HRESULT kind = fstat(descriptor, &status) != 0 ? E_FAIL
                       : S_ISREG(status.st_mode)       ? S_OK
                       : S_ISDIR(status.st_mode)       ? E_ACCESSDENIED
                                                       : VFW_E_UNSUPPORTED_STREAM;
  if (FAILED(kind)) {
    close(descriptor);
    return kind;
  }
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = descriptor;
  size_ = static_cast<std::uint64_t>(status.st_size);
  return S_OK;
}

bool FileByteSource::Read(std::uint64_t offset, void* into, std::size_t count) {
  auto* bytes = static_cast<char*>(into);
  while (count > 0) {
    const ssize_t got = pread(descriptor_, bytes, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace mediaplatform
