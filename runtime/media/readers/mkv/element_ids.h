// The IDs of the EBML and Matroska elements that the reader reads, with their length markers, as
// the format's tables write them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_IDS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_IDS_H_

#include <cstdint>

namespace mediaplatform::mkv {

// The EBML header and its children.
inline constexpr std::uint32_t kEbmlHeader = 0x1A45DFA3;
inline constexpr std::uint32_t kEbmlReadVersion = 0x42F7;
inline constexpr std::uint32_t kEbmlMaxIdLength = 0x42F2;
inline constexpr std::uint32_t kEbmlMaxSizeLength = 0x42F3;
inline constexpr std::uint32_t kDocType = 0x4282;
inline constexpr std::uint32_t kDocTypeReadVersion = 0x4285;

// The Segment and the children of it that the reader reads or stops at.
inline constexpr std::uint32_t kSegment = 0x18538067;
inline constexpr std::uint32_t kSeekHead = 0x114D9B74;
inline constexpr std::uint32_t kSeek = 0x4DBB;
inline constexpr std::uint32_t kSeekId = 0x53AB;
inline constexpr std::uint32_t kSeekPosition = 0x53AC;
inline constexpr std::uint32_t kInfo = 0x1549A966;
inline constexpr std::uint32_t kTimecodeScale = 0x2AD7B1;
inline constexpr std::uint32_t kDuration = 0x4489;
inline constexpr std::uint32_t kTracks = 0x1654AE6B;
inline constexpr std::uint32_t kCluster = 0x1F43B675;
inline constexpr std::uint32_t kAttachments = 0x1941A469;
inline constexpr std::uint32_t kChapters = 0x1043A770;
inline constexpr std::uint32_t kCues = 0x1C53BB6B;
inline constexpr std::uint32_t kTags = 0x1254C367;

// A TrackEntry and its children.
inline constexpr std::uint32_t kTrackEntry = 0xAE;
inline constexpr std::uint32_t kTrackType = 0x83;
inline constexpr std::uint32_t kCodecId = 0x86;
inline constexpr std::uint32_t kCodecPrivate = 0x63A2;
inline constexpr std::uint32_t kDefaultDuration = 0x23E383;
inline constexpr std::uint32_t kTrackTimestampScale = 0x23314F;
inline constexpr std::uint32_t kContentEncodings = 0x6D80;
inline constexpr std::uint32_t kVideo = 0xE0;
inline constexpr std::uint32_t kAudio = 0xE1;

// A Video element's children.
inline constexpr std::uint32_t kPixelWidth = 0xB0;
inline constexpr std::uint32_t kPixelHeight = 0xBA;
inline constexpr std::uint32_t kDisplayWidth = 0x54B0;
inline constexpr std::uint32_t kDisplayHeight = 0x54BA;
inline constexpr std::uint32_t kDisplayUnit = 0x54B2;
inline constexpr std::uint32_t kStereoMode = 0x53B8;
inline constexpr std::uint32_t kColourSpace = 0x2EB524;
inline constexpr std::uint32_t kFrameRate = 0x2383E3;

// An Audio element's children.
inline constexpr std::uint32_t kSamplingFrequency = 0xB5;
inline constexpr std::uint32_t kOutputSamplingFrequency = 0x78B5;
inline constexpr std::uint32_t kChannels = 0x9F;
inline constexpr std::uint32_t kBitDepth = 0x6264;

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_IDS_H_
