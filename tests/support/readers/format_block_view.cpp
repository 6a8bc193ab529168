// Finds the bitmap header in each kind of video format block.
#include "tests/support/readers/format_block_view.h"

namespace tarvelo::test {

BITMAPINFOHEADER BitmapOf(const mediaplatform::StreamLayout& stream) {
  if (IsEqualGUID(stream.formattype, FORMAT_VideoInfo))
    return FormatAs<VIDEOINFOHEADER>(stream).bmiHeader;
  if (IsEqualGUID(stream.formattype, FORMAT_VideoInfo2))
    return FormatAs<VIDEOINFOHEADER2>(stream).bmiHeader;
  // The MPEG blocks wrap a whole VIDEOINFOHEADER or VIDEOINFOHEADER2 as hdr, so their bitmap
  // header lies one level deeper.
  if (IsEqualGUID(stream.formattype, FORMAT_MPEGVideo))
    return FormatAs<MPEG1VIDEOINFO>(stream).hdr.bmiHeader;
  if (IsEqualGUID(stream.formattype, FORMAT_MPEG2Video))
    return FormatAs<MPEG2VIDEOINFO>(stream).hdr.bmiHeader;
  // Fails the test without stopping it, so the caller still gets a header, all zeros.
  ADD_FAILURE() << "the stream has no video format block";
  return {};
}

}  // namespace tarvelo::test
