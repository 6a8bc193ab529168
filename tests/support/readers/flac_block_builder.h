// Builds the metadata blocks of native FLAC files in memory, whole or with the damage a test
// wants, on the byte writer.
#ifndef TARVELO_TESTS_SUPPORT_READERS_FLAC_BLOCK_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_FLAC_BLOCK_BUILDER_H_

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "runtime/media/readers/flac/metadata_block_format.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// The block types of a FLAC file's metadata, as the reader names them.
using FlacBlockType = mediaplatform::flac::BlockType;

// Makes a block: its header (the last-block flag, the type, the body's 24-bit size) and body.
Bytes FlacBlock(FlacBlockType type, const Bytes& body, bool last = false);
// Makes a block whose header declares declaredSize, whatever the body holds.
Bytes FlacBlockDeclaring(FlacBlockType type, std::uint32_t declaredSize, const Bytes& body,
                         bool last = false);
// Makes a STREAMINFO body of blocks of 4096 samples, no frame sizes, the facts given and no
// MD5 signature.
Bytes FlacStreamInfo(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits,
                     std::uint64_t totalSamples);
// Makes a VORBIS_COMMENT body of a vendor string and the comments ("NAME=value").
Bytes FlacComments(std::initializer_list<std::string_view> comments);
// Makes a PICTURE body: a front cover of the MIME type, an empty description, 1x1 pixels, then
// the data's length as declared (its real length when 0) and the data.
Bytes FlacPicture(std::string_view mimeType, const Bytes& data, std::uint32_t declaredLength = 0);
// Makes a frame of blockSize samples of mono 16-bit audio at 8000 Hz, all of one value (a
// CONSTANT subframe), numbered by its frame number or, for variable blocks, by its first
// sample's, with its header's CRC-8 and its CRC-16.
Bytes FlacConstantFrame(std::uint64_t number, std::uint16_t blockSize, bool variableBlocks = false);
// Makes a file: "fLaC", then the blocks (the caller flags the last), then the frames.
Bytes FlacFile(std::initializer_list<Bytes> blocks, const Bytes& frames = {});

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_FLAC_BLOCK_BUILDER_H_
