// Masks the sample-table facts of libavformat's layout and finds where two layouts differ.
#include "tests/support/readers/layout_difference.h"

#include <cstddef>
#include <cstring>
#include <sstream>

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// Sets a field of the block's leading structure to 0 when the block holds it.
void ClearField(std::vector<BYTE>& block, std::size_t offset, std::size_t size) {
  // A block too short for the field stays as it is, so nothing is written past its end.
  if (block.size() >= offset + size) std::memset(block.data() + offset, 0, size);
}

// Puts a space before each byte and no leading zeros: 0, 10 and 255 give " 0 a ff". The cast keeps
// a byte from printing as a character.
std::string Hex(const std::vector<BYTE>& bytes) {
  std::ostringstream out;
  out << std::hex;
  for (const BYTE byte : bytes) out << ' ' << static_cast<unsigned>(byte);
  return out.str();
}

bool SameGuid(const GUID& a, const GUID& b) { return IsEqualGUID(a, b) != 0; }

}  // namespace

// Works on its own copy of the layout, so the caller's keeps its values. Streams of other format
// types pass through unchanged.
mp::ContainerLayout WithoutSampleTableFacts(mp::ContainerLayout layout) {
  for (mp::StreamLayout& stream : layout.streams) {
    if (SameGuid(stream.formattype, FORMAT_VideoInfo2)) {
      ClearField(stream.format, offsetof(VIDEOINFOHEADER2, dwBitRate), sizeof(DWORD));
      ClearField(stream.format, offsetof(VIDEOINFOHEADER2, AvgTimePerFrame),
                 sizeof(REFERENCE_TIME));
    } else if (SameGuid(stream.formattype, FORMAT_WaveFormatEx)) {
      ClearField(stream.format, offsetof(WAVEFORMATEX, nAvgBytesPerSec), sizeof(DWORD));
    }
  }
  return layout;
}

// Gathers the differences into one string instead of stopping at the first; only unequal stream
// counts end it early.
std::string LayoutDifference(const mp::ContainerLayout& own, const mp::ContainerLayout& reference) {
  std::ostringstream out;
  if (!SameGuid(own.containerSubtype, reference.containerSubtype)) out << "container subtype; ";
  if (own.splitterName != reference.splitterName) out << "splitter name; ";
  if (own.readsFileItself != reference.readsFileItself) out << "reads the file itself; ";
  if (own.duration != reference.duration) {
    out << "duration " << (own.duration ? std::to_string(*own.duration) : "none") << " against "
        << (reference.duration ? std::to_string(*reference.duration) : "none") << "; ";
  }
  // Streams are paired by index, so the loop below needs equal counts to stay inside both lists.
  if (own.streams.size() != reference.streams.size()) {
    out << own.streams.size() << " streams against " << reference.streams.size();
    return out.str();
  }
  for (std::size_t i = 0; i < own.streams.size(); ++i) {
    const mp::StreamLayout& a = own.streams[i];
    const mp::StreamLayout& b = reference.streams[i];
    if (!SameGuid(a.majortype, b.majortype)) out << "stream " << i << " major type; ";
    if (!SameGuid(a.subtype, b.subtype)) out << "stream " << i << " subtype; ";
    if (!SameGuid(a.formattype, b.formattype)) out << "stream " << i << " format type; ";
    // Compares sizes as well as bytes, so extra bytes at the end of one block count as a
    // difference.
    if (a.format != b.format)
      out << "stream " << i << " format block:" << Hex(a.format) << " against" << Hex(b.format)
          << "; ";
  }
  return out.str();
}

}  // namespace tarvelo::test
