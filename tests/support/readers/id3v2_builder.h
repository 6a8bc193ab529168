// Writes ID3v2 tags for the readers' tests: a header that states the body's size, then the body.
#ifndef TARVELO_TESTS_SUPPORT_READERS_ID3V2_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_ID3V2_BUILDER_H_

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// A tag of the major version and flags around the body, its size written in the tag's 7 bits a
// byte; a footer after the body when the flags announce one.
Bytes Id3v2Tag(const Bytes& body, BYTE major = 3, BYTE flags = 0);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_ID3V2_BUILDER_H_
