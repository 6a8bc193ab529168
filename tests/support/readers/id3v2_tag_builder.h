// Builds ID3v2 tags for the readers' tests: the header with its syncsafe size, text frames,
// a picture frame of any size, and the footer that a version 4 tag may carry.
#ifndef TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_

#include <cstddef>
#include <string_view>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// The flag of a tag's header that announces a footer.
inline constexpr BYTE kId3v2FooterFlag = 0x10;

// A tag of the major version (2, 3 or 4) whose body is the frames, then padding zeros; with
// kId3v2FooterFlag among the flags, the footer after the body.
Bytes Id3v2Tag(BYTE version, const Bytes& frames, std::size_t padding = 0, BYTE flags = 0);
// A text frame of version 3 or 4 (its size plain in version 3, syncsafe in version 4).
Bytes Id3v2TextFrame(BYTE version, std::string_view id, std::string_view text);
// A version 3 picture frame (APIC) of a front cover of pictureBytes bytes.
Bytes Id3v2PictureFrame(std::size_t pictureBytes);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_
