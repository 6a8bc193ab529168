// Builds the format blocks of an MP4 track from its sample entry.
#include "runtime/media/readers/mp4/track_media_type.h"

#include <limits>
#include <numeric>

#include "runtime/media/readers/common/format_block.h"

namespace mediaplatform::mp4 {

StreamLayout VideoMediaType(const VideoEntry& video) {
  VIDEOINFOHEADER2 header{};
  header.bmiHeader.biSize = Clamped<DWORD>(sizeof(BITMAPINFOHEADER) + video.codecData.size());
  header.bmiHeader.biWidth = video.width;
  header.bmiHeader.biHeight = video.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = Clamped<WORD>(video.depth);
  header.bmiHeader.biCompression = video.code;
  const bool shaped = video.pixelWidth > 0 && video.pixelHeight > 0;
  const std::int64_t x = std::int64_t{video.width} * (shaped ? video.pixelWidth : 1);
  const std::int64_t y = std::int64_t{video.height} * (shaped ? video.pixelHeight : 1);
  const std::int64_t common = std::gcd(x, y);
  header.dwPictAspectRatioX = Clamped<DWORD>(x / common);
  header.dwPictAspectRatioY = Clamped<DWORD>(y / common);
  return {.majortype = MEDIATYPE_Video,
          .subtype = FourccGuid(video.code),
          .formattype = FORMAT_VideoInfo2,
          .format = FormatBlock(&header, sizeof(header), video.codecData)};
}

StreamLayout AudioMediaType(const AudioEntry& audio) {
  std::span<const BYTE> extra = audio.codecData;
  if (extra.size() > std::numeric_limits<WORD>::max()) extra = {};
  WAVEFORMATEX wave{};
  wave.wFormatTag = audio.formatTag;
  wave.nChannels = Clamped<WORD>(audio.channels);
  wave.nSamplesPerSec = Clamped<DWORD>(audio.sampleRate);
  wave.wBitsPerSample = Clamped<WORD>(audio.bitsPerSample);
  wave.cbSize = static_cast<WORD>(extra.size());
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(wave.wFormatTag),
          .formattype = FORMAT_WaveFormatEx,
          .format = FormatBlock(&wave, sizeof(wave), extra)};
}

}  // namespace mediaplatform::mp4
