#include "module/streams/video_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "module/streams/subtype_names.h"
#include "platform/host_api.h"

namespace {

constexpr char kInvalidVideoTypeId[] = "KORVID:tarvelo:invalidVideoMediatype";
constexpr char kInvalidVideoTypeMessage[] = "Cannot return information on video media type.";

// Where an accepted format type keeps its bitmap header, how its height reads, its fixed name.
struct VideoLayout {
  const GUID* formatType;    // points at the platform's identifier, not constexpr on Windows
  std::size_t bitmapHeader;  // offset of bmiHeader within the format block
  bool absoluteHeight;       // true for the VIDEOINFOHEADER layouts
  const char* fixedName;     // null: the name comes from the subtype
};

constexpr std::size_t kVideoInfoHeader = offsetof(VIDEOINFOHEADER, bmiHeader);
constexpr std::size_t kVideoInfoHeader2 = offsetof(VIDEOINFOHEADER2, bmiHeader);

constexpr std::array kLayouts{
    VideoLayout{&FORMAT_VideoInfo, kVideoInfoHeader, true, nullptr},
    VideoLayout{&FORMAT_VideoInfo2, kVideoInfoHeader2, false, nullptr},
    VideoLayout{&FORMAT_MPEGVideo, offsetof(MPEG1VIDEOINFO, hdr) + kVideoInfoHeader, true, "MPEG1"},
    VideoLayout{&FORMAT_MPEG2Video, offsetof(MPEG2VIDEOINFO, hdr) + kVideoInfoHeader2, false,
                "MPEG2"},
};

constexpr std::size_t kWidthOffset = offsetof(BITMAPINFOHEADER, biWidth);
constexpr std::size_t kHeightOffset = offsetof(BITMAPINFOHEADER, biHeight);
static_assert(sizeof(BITMAPINFOHEADER::biWidth) == sizeof(std::int32_t) &&
              sizeof(BITMAPINFOHEADER::biHeight) == sizeof(std::int32_t));

using StoredBytes = std::array<char, sizeof(GUID)>;

// Returns the layout that a format type names, or null when the type is not accepted.
const VideoLayout* FindLayout(const GUID& formatType) {
  for (const VideoLayout& layout : kLayouts) {
    if (IsEqualGUID(*layout.formatType, formatType)) return &layout;
  }
  return nullptr;
}

// Tells whether the type's block reaches the end of biHeight, the last field read.
bool HoldsBitmapSize(const AM_MEDIA_TYPE& type, const VideoLayout& layout) {
  return type.pbFormat != nullptr &&
         type.cbFormat >= layout.bitmapHeader + kHeightOffset + sizeof(std::int32_t);
}

// Reads a 32-bit field of the block, which need not be aligned.
std::int32_t ReadInt32(const BYTE* block, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

// Returns the absolute value of a height; the minimum has no positive counterpart and stays.
std::int32_t AbsoluteHeight(std::int32_t height) {
  return height < 0 && height != std::numeric_limits<std::int32_t>::min() ? -height : height;
}

// Lays out an identifier's 16 bytes as the platform stores them, whatever the machine's order.
StoredBytes StoredBytesOf(const GUID& id) {
  StoredBytes bytes{};
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(id.Data1 >> (8 * i));
  for (std::size_t i = 0; i < 2; ++i) {
    bytes[4 + i] = static_cast<char>(id.Data2 >> (8 * i));
    bytes[6 + i] = static_cast<char>(id.Data3 >> (8 * i));
  }
  for (std::size_t i = 0; i < 8; ++i) bytes[8 + i] = static_cast<char>(id.Data4[i]);
  return bytes;
}

// Chooses the layout's fixed name, else the subtype's table name, else the subtype's own
// stored bytes up to the first zero byte (all 16 when there is none).
std::string_view FormatName(const VideoLayout& layout, const GUID& subtype,
                            const StoredBytes& ownBytes) {
  if (layout.fixedName != nullptr) return layout.fixedName;
  const std::string_view tableName = SubtypeName(subtype);
  if (tableName != kUnknownSubtypeName) return tableName;
  const std::string_view ownText(ownBytes.data(), ownBytes.size());
  return ownText.substr(0, ownText.find('\0'));
}

}  // namespace

void DescribeVideoStream(const AM_MEDIA_TYPE& type, ProbeRecord& record) {
  const VideoLayout* layout = FindLayout(type.formattype);
  if (layout == nullptr || !HoldsBitmapSize(type, *layout)) {
    vokWarnMsgIdAndTxt(kInvalidVideoTypeId, kInvalidVideoTypeMessage);
    return;
  }
  const std::int32_t width = ReadInt32(type.pbFormat, layout->bitmapHeader + kWidthOffset);
  const std::int32_t height = ReadInt32(type.pbFormat, layout->bitmapHeader + kHeightOffset);
  const StoredBytes ownBytes = StoredBytesOf(type.subtype);
  const std::string_view name = FormatName(*layout, type.subtype, ownBytes);

  record.hasVideo = true;
  record.videoWidth = width;
  record.videoHeight = layout->absoluteHeight ? AbsoluteHeight(height) : height;
  StoreName(record.videoFormat, name.data(), name.size());
}
