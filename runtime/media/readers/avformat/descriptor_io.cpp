// Reads the platform's descriptor for libavformat, never further than the budget.
#include "runtime/media/readers/avformat/descriptor_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mediaplatform::avformat {
namespace {

constexpr int kBufferBytes = 32 << 10;

int ReadPacket(void* opaque, std::uint8_t* into, int count) {
  FileReader& reader = *static_cast<FileReader*>(opaque);
  const std::int64_t left = kReadBudgetBytes - reader.bytesRead;
  if (left <= 0) {
    reader.budgetSpent = true;
    return AVERROR_EOF;
  }
  const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(count, left));
  ssize_t got = 0;
  do {
    got = pread(reader.descriptor, into, wanted, reader.position);
  } while (got < 0 && errno == EINTR);
  // The descriptor is non-blocking: a file with nothing to read now (/proc/kmsg) has ended
  // for a probe, which must not wait and must not be asked to try again.
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return AVERROR_EOF;
  if (got < 0) {
    reader.readError = errno;
    return AVERROR(errno);
  }
  if (got == 0) return AVERROR_EOF;
  reader.position += got;
  reader.bytesRead += got;
  return static_cast<int>(got);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
  FileReader& reader = *static_cast<FileReader*>(opaque);
  std::int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return reader.size >= 0 ? reader.size : AVERROR(ENOSYS);
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = reader.position + offset;
      break;
    case SEEK_END:
      if (reader.size < 0) return AVERROR(ENOSYS);
      target = reader.size + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (target < 0) return AVERROR(EINVAL);
  reader.position = target;
  return target;
}

}  // namespace

AVIOContext* NewDescriptorIo(FileReader& reader) {
  // A size of 0 with bytes behind it is the system's way of saying it does not know.
  struct stat status {};
  reader.size = fstat(reader.descriptor, &status) == 0 && status.st_size > 0
                    ? static_cast<std::int64_t>(status.st_size)
                    : -1;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  if (!buffer) return nullptr;
  AVIOContext* io = avio_alloc_context(buffer, kBufferBytes, 0, &reader, ReadPacket, nullptr, Seek);
  if (!io) av_free(buffer);
  return io;
}

}  // namespace mediaplatform::avformat
