// Walks the descriptors of an `esds` box.
#include "runtime/media/readers/mp4/elementary_descriptor.h"

#include <cstddef>

namespace mediaplatform::mp4 {
namespace {

constexpr int kEsDescriptorTag = 0x03;
constexpr int kDecoderConfigTag = 0x04;
constexpr int kDecoderSpecificTag = 0x05;
constexpr int kLengthBytes = 4;
// Bytes of the decoder configuration before its own descriptors: object type, stream type,
// buffer size, maximum and average bit rates.
constexpr std::size_t kDecoderConfigFields = 13;
// MPEG-1 and MPEG-2 audio carry no decoder-specific information.
constexpr int kObjectMpeg2Audio = 0x69;
constexpr int kObjectMpeg1Audio = 0x6B;

class DescriptorReader {
 public:
  explicit DescriptorReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool Skip(std::size_t count) {
    if (bytes_.size() - position_ < count) return false;
    position_ += count;
    return true;
  }
  std::optional<int> Byte() {
    if (position_ == bytes_.size()) return std::nullopt;
    return bytes_[position_++];
  }
  // Reads a descriptor's tag and its length of up to four 7-bit groups.
  bool Descriptor(int& tag, std::size_t& length) {
    const auto read = Byte();
    if (!read) return false;
    tag = *read;
    length = 0;
    for (int i = 0; i < kLengthBytes; ++i) {
      const auto group = Byte();
      if (!group) return false;
      length = length << 7 | (*group & 0x7F);
      if ((*group & 0x80) == 0) break;
    }
    return true;
  }
  std::optional<std::vector<BYTE>> Take(std::size_t count) {
    if (bytes_.size() - position_ < count) return std::nullopt;
    std::vector<BYTE> taken(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                            bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
    position_ += count;
    return taken;
  }

 private:
  std::span<const BYTE> bytes_;
  std::size_t position_ = 0;
};

// Skips the ES descriptor's fields up to its first nested descriptor.
bool SkipEsFields(DescriptorReader& reader) {
  if (!reader.Skip(2)) return false;  // ES_ID
  const auto flags = reader.Byte();
  if (!flags) return false;
  if ((*flags & 0x80) != 0 && !reader.Skip(2)) return false;  // dependsOn_ES_ID
  if ((*flags & 0x40) != 0) {                                 // URL
    const auto length = reader.Byte();
    if (!length || !reader.Skip(static_cast<std::size_t>(*length))) return false;
  }
  return (*flags & 0x20) == 0 || reader.Skip(2);  // OCR_ES_Id
}

}  // namespace

std::optional<DecoderConfig> ReadDecoderConfig(std::span<const BYTE> esds) {
  DescriptorReader reader(esds);
  if (!reader.Skip(4)) return std::nullopt;  // version and flags
  int tag = 0;
  std::size_t length = 0;
  if (!reader.Descriptor(tag, length)) return std::nullopt;
  if (tag == kEsDescriptorTag ? !SkipEsFields(reader) : !reader.Skip(2)) return std::nullopt;
  if (!reader.Descriptor(tag, length) || tag != kDecoderConfigTag) return std::nullopt;
  const auto objectType = reader.Byte();
  if (!objectType || !reader.Skip(kDecoderConfigFields - 1)) return std::nullopt;
  DecoderConfig config{.objectType = *objectType, .specificInfo = {}};
  if (!reader.Descriptor(tag, length)) return std::nullopt;
  if (tag != kDecoderSpecificTag) return config;
  if (config.objectType == kObjectMpeg2Audio || config.objectType == kObjectMpeg1Audio)
    return config;
  if (length == 0) return std::nullopt;
  auto info = reader.Take(length);
  if (!info) return std::nullopt;
  config.specificInfo = std::move(*info);
  return config;
}

}  // namespace mediaplatform::mp4
