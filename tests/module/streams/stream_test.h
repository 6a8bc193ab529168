// A fixture for the describers: a fresh record, captured warnings, exact-size format blocks.
#ifndef TARVELO_TESTS_STREAMS_STREAM_TEST_H_
#define TARVELO_TESTS_STREAMS_STREAM_TEST_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "module/record/probe_record.h"
#include "platform/media_api.h"
#include "runtime/host/warning_capture.h"

namespace tarvelo::test {

// The audio facts that a record holds.
struct AudioFacts {
  bool described;
  std::int32_t channels;
  std::string_view name;
};

// The video facts that a record holds.
struct VideoFacts {
  bool described;
  std::int32_t width;
  std::int32_t height;
  std::string_view name;
};

inline constexpr AudioFacts kNoAudio{false, -1, ""};
inline constexpr VideoFacts kNoVideo{false, -1, -1, ""};

inline constexpr char kInvalidAudioTypeId[] = "KORVID:tarvelo:invalidAudioType";
inline constexpr char kInvalidAudioTypeMessage[] = "Cannot return information on audio media type.";
inline constexpr char kInvalidVideoTypeId[] = "KORVID:tarvelo:invalidVideoMediatype";
inline constexpr char kInvalidVideoTypeMessage[] = "Cannot return information on video media type.";

// Returns a whole WAVEFORMATEX block with the tag and channel count, other bytes patterned.
std::vector<BYTE> WaveBlock(std::uint16_t tag, std::uint16_t channels);
// Returns the whole block that the video format type names, with the bitmap size set and
// every other byte patterned, so that a read at a wrong offset shows.
std::vector<BYTE> VideoBlock(const GUID& formatType, std::int32_t width, std::int32_t height);

// Returns a media type whose format block is the given one, borrowed, with its exact size.
AM_MEDIA_TYPE MediaTypeOf(const GUID& formatType, const GUID& subtype, std::vector<BYTE>& block);

// Expects the record's audio fields to hold the facts, the name field zero after its name.
void ExpectAudioFacts(const ProbeRecord& record, const AudioFacts& facts);
// Expects the record's video fields to hold the facts, the name field zero after its name.
void ExpectVideoFacts(const ProbeRecord& record, const VideoFacts& facts);

// Starts every test with a record as the driver leaves it and checks every call's effects.
class StreamTest : public testing::Test {
 protected:
  StreamTest();

  // Describes the type into the record, then checks that nothing of the platform stayed live.
  void DescribeAudio(const AM_MEDIA_TYPE& type);
  void DescribeVideo(const AM_MEDIA_TYPE& type);

  // Expects the warnings issued so far to be exactly the one given.
  void ExpectOneWarning(std::string_view identifier, std::string_view message) const;
  // Expects no warning so far.
  void ExpectNoWarning() const;

  ProbeRecord record_;
  korvid::ScopedWarningCapture capture_;
};

// The same fixture for a table of cases.
template <typename Case>
class StreamTestWithParam : public StreamTest, public testing::WithParamInterface<Case> {};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_STREAMS_STREAM_TEST_H_
