// Walks the descriptors of an `esds` box.
#include "runtime/media/readers/mp4/elementary_descriptor.h"

#include <cstddef>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::mp4 {
namespace {

constexpr int kEsDescriptorTag = 0x03;
constexpr int kDecoderConfigTag = 0x04;
constexpr int kDecoderSpecificTag = 0x05;
constexpr int kLengthBytes = 4;
// Bytes of the decoder configuration after its object type, before its own descriptors: stream
// type, buffer size, maximum and average bit rates.
constexpr std::size_t kDecoderConfigFields = 12;
// MPEG-1 and MPEG-2 audio carry no decoder-specific information.
constexpr int kObjectMpeg2Audio = 0x69;
constexpr int kObjectMpeg1Audio = 0x6B;

struct DescriptorHeader {
  int tag = 0;
  std::size_t length = 0;
};

// Reads a descriptor's tag and its length of up to four 7-bit groups.
DescriptorHeader ReadDescriptorHeader(ByteCursor& fields) {
  DescriptorHeader header{.tag = fields.U8(), .length = 0};
  for (int i = 0; i < kLengthBytes; ++i) {
    const std::uint8_t group = fields.U8();
    header.length = header.length << 7 | (group & 0x7F);
    if ((group & 0x80) == 0) break;
  }
  return header;
}

// Skips the ES descriptor's fields up to its first nested descriptor.
void SkipEsFields(ByteCursor& fields) {
  fields.Skip(2);  // ES_ID
  const std::uint8_t flags = fields.U8();
  if ((flags & 0x80) != 0) fields.Skip(2);            // dependsOn_ES_ID
  if ((flags & 0x40) != 0) fields.Skip(fields.U8());  // URL
  if ((flags & 0x20) != 0) fields.Skip(2);            // OCR_ES_Id
}

}  // namespace

std::optional<DecoderConfig> ReadDecoderConfig(std::span<const BYTE> esds) {
  ByteCursor fields(esds);
  fields.Skip(4);  // version and flags
  if (ReadDescriptorHeader(fields).tag == kEsDescriptorTag)
    SkipEsFields(fields);
  else
    fields.Skip(2);
  if (ReadDescriptorHeader(fields).tag != kDecoderConfigTag || !fields.Ok()) return std::nullopt;
  DecoderConfig config{.objectType = fields.U8(), .specificInfo = {}};
  fields.Skip(kDecoderConfigFields);
  const DescriptorHeader specific = ReadDescriptorHeader(fields);
  if (!fields.Ok()) return std::nullopt;
  if (specific.tag != kDecoderSpecificTag) return config;
  if (config.objectType == kObjectMpeg2Audio || config.objectType == kObjectMpeg1Audio)
    return config;
  if (specific.length == 0) return std::nullopt;
  const std::span<const BYTE> info = fields.Take(specific.length);
  if (!fields.Ok()) return std::nullopt;
  config.specificInfo.assign(info.begin(), info.end());
  return config;
}

}  // namespace mediaplatform::mp4
