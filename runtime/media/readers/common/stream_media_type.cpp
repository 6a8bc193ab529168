// Builds the video and audio format blocks from a stream's facts.
#include "runtime/media/readers/common/stream_media_type.h"

#include <limits>
#include <numeric>

#include "runtime/media/readers/common/format_block.h"

namespace mediaplatform {

namespace {

// Fills the fields that VIDEOINFOHEADER and VIDEOINFOHEADER2 share.
template <class Header>
Header VideoHeader(const VideoFacts& video) {
  // Zeroed first, so the fields that are not set below, the bit rate and the rectangles among
  // them, stay 0 in both kinds of header.
  Header header{};
  header.AvgTimePerFrame = video.timePerFrame;
  // The codec's data counts as part of the bitmap header: 30 bytes of it after the 40 of the
  // structure make biSize 70.
  header.bmiHeader.biSize =
      Clamped<DWORD>(static_cast<std::int64_t>(sizeof(BITMAPINFOHEADER) + video.codecData.size()));
  header.bmiHeader.biWidth = video.width;
  header.bmiHeader.biHeight = video.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = Clamped<WORD>(video.depth);
  header.bmiHeader.biCompression = video.code;
  return header;
}

}  // namespace

StreamLayout VideoInfo2Stream(const VideoFacts& video) {
  VIDEOINFOHEADER2 header = VideoHeader<VIDEOINFOHEADER2>(video);
  // Both sides must be positive; with only one given, the pair is dropped and the coded size
  // stands in, so the two sources are never mixed.
  const bool shaped = video.shapeX > 0 && video.shapeY > 0;
  const std::int64_t x = shaped ? video.shapeX : std::int64_t{video.width};
  const std::int64_t y = shaped ? video.shapeY : std::int64_t{video.height};
  const std::int64_t common = std::gcd(x, y);
  // The divisor is 0 only when both sides are 0; the ratio then stays 0:0 instead of dividing by
  // zero. A shape of 1024 by 576 has the divisor 64 and gives 16:9.
  if (common != 0) {
    header.dwPictAspectRatioX = Clamped<DWORD>(x / common);
    header.dwPictAspectRatioY = Clamped<DWORD>(y / common);
  }
  return {.majortype = MEDIATYPE_Video,
          .subtype = FourccGuid(video.code),
          .formattype = FORMAT_VideoInfo2,
          .format = FormatBlock(&header, sizeof(header), video.codecData)};
}

StreamLayout VideoInfoStream(const VideoFacts& video) {
  const VIDEOINFOHEADER header = VideoHeader<VIDEOINFOHEADER>(video);
  return {.majortype = MEDIATYPE_Video,
          .subtype = FourccGuid(video.code),
          .formattype = FORMAT_VideoInfo,
          .format = FormatBlock(&header, sizeof(header), video.codecData)};
}

StreamLayout WaveFormatStream(const AudioFacts& audio) {
  std::span<const BYTE> extra = audio.codecData;
  // Data that cbSize cannot count is left out whole, not cut: 65535 bytes are kept, 65536 become
  // none.
  if (extra.size() > std::numeric_limits<WORD>::max()) extra = {};
  WAVEFORMATEX wave{};
  wave.wFormatTag = audio.formatTag;
  wave.nChannels = Clamped<WORD>(audio.channels);
  wave.nSamplesPerSec = Clamped<DWORD>(audio.sampleRate);
  wave.nAvgBytesPerSec = Clamped<DWORD>(audio.bytesPerSecond);
  wave.nBlockAlign = Clamped<WORD>(audio.blockAlign);
  wave.wBitsPerSample = Clamped<WORD>(audio.bitsPerSample);
  // Taken from extra, not from audio.codecData, so that it matches the bytes appended below; the
  // limit above makes the cast exact.
  wave.cbSize = static_cast<WORD>(extra.size());
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(wave.wFormatTag),
          .formattype = FORMAT_WaveFormatEx,
          .format = FormatBlock(&wave, sizeof(wave), extra)};
}

}  // namespace mediaplatform
