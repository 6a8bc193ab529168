/*
 * Builds the format blocks and media types that the stream tests feed to the describers, and
 * checks the records and warnings that come back. A block starts as a header filled with one byte
 * pattern, gets its few meaningful fields set, and is copied into a vector of the header's size.
 * MediaTypeOf then points a media type at that vector, which must outlive the type. The fixture's
 * describe methods write into the shared record_ and check the platform's live counts after the
 * call, so a leak shows at the call that caused it.
 */
#include "tests/module/streams/stream_test.h"

#include <cstring>

#include "module/streams/audio_stream.h"
#include "module/streams/video_stream.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

// Returns a header whose every byte is 0xA5.
template <typename Header>
Header PatternedHeader() {
  // A nonzero pattern makes a misplaced read visible: two wrong bytes read as a channel count give
  // 0xA5A5, which is 42405.
  Header header;
  std::memset(&header, 0xA5, sizeof header);
  return header;
}

// Returns the header's bytes in a block of exactly its size.
template <typename Header>
std::vector<BYTE> BlockOf(const Header& header) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&header);
  return std::vector<BYTE>(bytes, bytes + sizeof header);
}

// Returns a patterned header block whose bitmap header, found by bitmapOf, has the size set.
template <typename Header, typename BitmapOf>
std::vector<BYTE> SizedBlock(BitmapOf bitmapOf, std::int32_t width, std::int32_t height) {
  Header header = PatternedHeader<Header>();
  BITMAPINFOHEADER& bitmap = bitmapOf(header);
  bitmap.biWidth = width;
  bitmap.biHeight = height;
  return BlockOf(header);
}

// Expects a name field to hold exactly the name, then zero bytes to its end.
void ExpectNameField(const char (&field)[kNameFieldSize], std::string_view name) {
  // The strict comparison keeps room for at least one zero byte, and the assertion returns before
  // the code below could read past the field.
  ASSERT_LT(name.size(), sizeof field);
  EXPECT_EQ(std::string_view(field, name.size()), name);
  // For "PCM" this starts at index 3; for an empty name it covers the whole field. The assertion
  // inside stops at the first stale byte, so one leftover name gives one failure.
  for (std::size_t i = name.size(); i < sizeof field; ++i) {
    ASSERT_EQ(field[i], '\0') << "byte " << i << " of the name field";
  }
}

// Expects the platform to hold no object, task-memory block or BSTR.
void ExpectNothingLive() { EXPECT_EQ(Live(), LiveCounts{}); }

}  // namespace

std::vector<BYTE> WaveBlock(std::uint16_t tag, std::uint16_t channels) {
  WAVEFORMATEX header = PatternedHeader<WAVEFORMATEX>();
  header.wFormatTag = tag;
  header.nChannels = channels;
  return BlockOf(header);
}

std::vector<BYTE> VideoBlock(const GUID& formatType, std::int32_t width, std::int32_t height) {
  // The reference return type has to be spelled out: a deduced one would be a copy, which cannot
  // bind to the reference in SizedBlock.
  const auto bitmapHeader = [](auto& header) -> BITMAPINFOHEADER& { return header.bmiHeader; };
  // The MPEG headers wrap a video info header in hdr, so their bitmap header lies one level
  // deeper.
  const auto mpegBitmapHeader = [](auto& header) -> BITMAPINFOHEADER& {
    return header.hdr.bmiHeader;
  };
  if (IsEqualGUID(formatType, FORMAT_VideoInfo2)) {
    return SizedBlock<VIDEOINFOHEADER2>(bitmapHeader, width, height);
  }
  if (IsEqualGUID(formatType, FORMAT_MPEGVideo)) {
    return SizedBlock<MPEG1VIDEOINFO>(mpegBitmapHeader, width, height);
  }
  if (IsEqualGUID(formatType, FORMAT_MPEG2Video)) {
    return SizedBlock<MPEG2VIDEOINFO>(mpegBitmapHeader, width, height);
  }
  // This serves FORMAT_VideoInfo and also every format type not matched above, so tests of
  // rejected types still get a whole block.
  return SizedBlock<VIDEOINFOHEADER>(bitmapHeader, width, height);
}

AM_MEDIA_TYPE MediaTypeOf(const GUID& formatType, const GUID& subtype, std::vector<BYTE>& block) {
  // Value initialization leaves the members not set below, such as pUnk, null or zero.
  AM_MEDIA_TYPE type{};
  type.majortype = GUID_NULL;  // the describers never look at it
  type.subtype = subtype;
  type.formattype = formatType;
  type.cbFormat = static_cast<ULONG>(block.size());
  // The data pointer of an empty vector need not be null, so null is set explicitly. Resizing the
  // block afterwards could leave this pointer dangling.
  type.pbFormat = block.empty() ? nullptr : block.data();
  return type;
}

void ExpectAudioFacts(const ProbeRecord& record, const AudioFacts& facts) {
  EXPECT_EQ(record.hasAudio, facts.described);
  EXPECT_EQ(record.audioChannels, facts.channels);
  ExpectNameField(record.audioFormat, facts.name);
}

void ExpectVideoFacts(const ProbeRecord& record, const VideoFacts& facts) {
  EXPECT_EQ(record.hasVideo, facts.described);
  EXPECT_EQ(record.videoWidth, facts.width);
  EXPECT_EQ(record.videoHeight, facts.height);
  ExpectNameField(record.videoFormat, facts.name);
}

StreamTest::StreamTest() { InitProbeRecord(record_); }

void StreamTest::DescribeAudio(const AM_MEDIA_TYPE& type) {
  DescribeAudioStream(type, record_);
  ExpectNothingLive();
}

void StreamTest::DescribeVideo(const AM_MEDIA_TYPE& type) {
  DescribeVideoStream(type, record_);
  ExpectNothingLive();
}

void StreamTest::ExpectOneWarning(std::string_view identifier, std::string_view message) const {
  const auto& warnings = capture_.warnings();
  // Warnings add up over a test, so after two describe calls this also proves that one of them
  // issued none. The assertion guards the index below.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].identifier, identifier);
  EXPECT_EQ(warnings[0].message, message);
}

void StreamTest::ExpectNoWarning() const { EXPECT_TRUE(capture_.warnings().empty()); }

}  // namespace tarvelo::test
