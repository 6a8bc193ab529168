// Format blocks and media types for tests, built the way the platform lays them out.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_MEDIA_BLOCKS_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_MEDIA_BLOCKS_H_

#include <cstring>
#include <vector>

#include "platform/media_api.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {

// Copies the object's raw memory, padding included, so Block must be trivially copyable and hold
// no pointers that need to outlive it.
template <class Block>
std::vector<BYTE> BytesOf(const Block& block) {
  std::vector<BYTE> bytes(sizeof block);
  std::memcpy(bytes.data(), &block, sizeof block);
  return bytes;
}

// Fields not set here, such as nBlockAlign, wBitsPerSample and cbSize, stay zero.
inline std::vector<BYTE> WaveFormat(WORD tag, WORD channels) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = tag;
  wave.nChannels = channels;
  wave.nSamplesPerSec = 8000;
  return BytesOf(wave);
}

// Returns a VIDEOINFOHEADER or VIDEOINFOHEADER2 whose bitmap has this width and height.
template <class Header>
std::vector<BYTE> VideoInfoOf(LONG width, LONG height) {
  Header video{};
  // The other fields stay zero, biCompression among them, whatever subtype VideoType pairs with
  // the block.
  video.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  video.bmiHeader.biWidth = width;
  video.bmiHeader.biHeight = height;
  return BytesOf(video);
}

inline std::vector<BYTE> VideoInfo(LONG width, LONG height) {
  return VideoInfoOf<VIDEOINFOHEADER>(width, height);
}

// The tag goes into both the subtype and the format block, so the two agree.
inline ScriptedMediaType AudioType(WORD tag, WORD channels) {
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(tag),
          .formattype = FORMAT_WaveFormatEx,
          .format = WaveFormat(tag, channels)};
}

// The format type and the block must match: FORMAT_VideoInfo stands for a VIDEOINFOHEADER, so a
// block from VideoInfoOf<VIDEOINFOHEADER2> needs another format type.
inline ScriptedMediaType VideoType(const GUID& subtype, LONG width, LONG height) {
  return {.majortype = MEDIATYPE_Video,
          .subtype = subtype,
          .formattype = FORMAT_VideoInfo,
          .format = VideoInfo(width, height)};
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_MEDIA_BLOCKS_H_
