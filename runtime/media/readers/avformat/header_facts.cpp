// Finds the headers of the streams that the analysis left without their facts, and reads them.
#include "runtime/media/readers/avformat/header_facts.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/media/readers/avformat/audio_headers.h"
#include "runtime/media/readers/avformat/picture_headers.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/avformat/video_headers.h"
#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::avformat {
namespace {

// What is read of a file to find its streams' headers: every header read here lies within it
// (a JPEG's frame segment may follow an APP segment of up to 64 KiB).
constexpr int kHeadBytes = 64 * 1024;
// What is read of an icon's PNG entry: its signature and IHDR chunk's sizes.
constexpr int kPngHeadBytes = 24;

// The demuxers whose file is the stream alone, its first header at the file's start.
constexpr std::string_view kRawDemuxers[] = {"bmp_pipe", "dirac",     "dnxhd",    "dts", "fits",
                                             "h261",     "jpeg_pipe", "mjpeg",    "obu", "png_pipe",
                                             "spdif",    "tiff_pipe", "webp_pipe"};

using Bytes = std::vector<BYTE>;

// Reads up to `size` bytes at `at`, fewer where the file ends, and puts the reader back where it
// was.
Bytes ReadAt(AVIOContext& io, std::int64_t at, int size) {
  Bytes bytes(static_cast<std::size_t>(size));
  const std::int64_t position = avio_tell(&io);
  int read = 0;
  if (at >= 0 && avio_seek(&io, at, SEEK_SET) >= 0)
    read = std::max(avio_read(&io, bytes.data(), size), 0);
  avio_seek(&io, position, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(read));
  return bytes;
}

// The file's first bytes, read once, when the first stream needs them.
class FileHead {
 public:
  explicit FileHead(AVIOContext& io) : io_(io) {}
  AVIOContext& Io() { return io_; }
  std::span<const BYTE> Read() {
    if (!read_) bytes_ = ReadAt(io_, 0, kHeadBytes);
    read_ = true;
    return bytes_;
  }

 private:
  AVIOContext& io_;
  Bytes bytes_;
  bool read_ = false;
};

bool DemuxerIs(const AVFormatContext& format, std::string_view name) {
  return format.iformat->name == name;
}

// The first part of a multipart file: the bytes after its first part's header lines.
std::span<const BYTE> FirstPart(std::span<const BYTE> head) {
  constexpr std::string_view kEndOfHeader = "\r\n\r\n";
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  const std::size_t end = text.find(kEndOfHeader);
  if (end == std::string_view::npos) return {};
  return head.subspan(end + kEndOfHeader.size());
}

// The picture of the first DefineBitsJPEG2 tag of an uncompressed SWF file (the one tag whose
// pictures the demuxer gives as a stream), after its character id.
std::span<const BYTE> FirstSwfJpeg(std::span<const BYTE> head) {
  constexpr std::uint32_t kUncompressed = 'F' << 16 | 'W' << 8 | 'S';
  constexpr int kDefineBitsJpeg2 = 21;
  constexpr int kEnd = 0;
  constexpr std::uint16_t kLongLength = 0x3F;
  ByteCursor cursor(head);
  if (cursor.Be24() != kUncompressed) return {};
  cursor.Skip(1 + 4);  // version, file length
  // The frame's rectangle: four fields of the width that its first five bits give.
  BitReader frame(head.subspan(std::min(cursor.Offset(), head.size())));
  const std::size_t rectangleBits = 5 + 4 * std::size_t{frame.Read(5)};
  cursor.Skip((rectangleBits + 7) / 8 + 2 + 2);  // the rectangle, frame rate, frame count
  while (cursor.Ok()) {
    const std::uint16_t codeAndLength = cursor.Le16();
    const int code = codeAndLength >> 6;
    std::uint32_t length = codeAndLength & kLongLength;
    if (length == kLongLength) length = cursor.Le32();
    if (!cursor.Ok() || code == kEnd) return {};
    if (code != kDefineBitsJpeg2) {
      cursor.Skip(length);
      continue;
    }
    if (length < 2) return {};
    cursor.Skip(2);  // the character id
    return cursor.Take(std::min<std::size_t>(length - 2, cursor.Remaining()));
  }
  return {};
}

// The picture of the icon entry `entry`, read from where the icon's directory puts it.
Bytes IconEntry(AVIOContext& io, std::span<const BYTE> head, unsigned entry) {
  constexpr std::size_t kDirectoryHeaderSize = 6;
  constexpr std::size_t kEntrySize = 16;
  constexpr std::size_t kOffsetInEntry = 12;
  ByteCursor cursor(head);
  cursor.Skip(kDirectoryHeaderSize + entry * kEntrySize + kOffsetInEntry);
  const std::uint32_t offset = cursor.Le32();
  if (!cursor.Ok()) return {};
  return ReadAt(io, offset, kPngHeadBytes);
}

std::optional<PictureSize> ReadTiffSize(AVIOContext& io, std::span<const BYTE> head) {
  const auto directory = ReadTiffHeader(head);
  if (!directory) return std::nullopt;
  const Bytes entries = ReadAt(io, directory->offset, kHeadBytes);
  return ReadTiffDirectorySize(entries, directory->littleEndian);
}

// The size that the header of a picture of stream `index` states.
std::optional<PictureSize> PictureSizeOf(const AVFormatContext& format, unsigned index,
                                         FileHead& file) {
  const AVCodecParameters& codec = *format.streams[index]->codecpar;
  if (codec.codec_id == AV_CODEC_ID_AV1 && codec.extradata_size > 0) {
    if (auto size =
            ReadAv1Size(std::span(codec.extradata, static_cast<std::size_t>(codec.extradata_size))))
      return size;
  }
  const bool raw = std::ranges::any_of(
      kRawDemuxers, [&](std::string_view name) { return DemuxerIs(format, name); });
  if (!raw && !DemuxerIs(format, "mpjpeg") && !DemuxerIs(format, "swf") &&
      !DemuxerIs(format, "ico"))
    return std::nullopt;
  AVIOContext& io = file.Io();
  const std::span<const BYTE> head = file.Read();
  switch (codec.codec_id) {
    case AV_CODEC_ID_MJPEG:
      if (DemuxerIs(format, "mpjpeg")) return ReadJpegSize(FirstPart(head));
      if (DemuxerIs(format, "swf")) return ReadJpegSize(FirstSwfJpeg(head));
      return raw ? ReadJpegSize(head) : std::nullopt;
    case AV_CODEC_ID_PNG:
      if (DemuxerIs(format, "ico")) return ReadPngSize(IconEntry(io, head, index));
      return raw ? ReadPngSize(head) : std::nullopt;
    default:
      break;
  }
  if (!raw) return std::nullopt;
  switch (codec.codec_id) {
    case AV_CODEC_ID_BMP:
      return ReadBmpSize(head);
    case AV_CODEC_ID_TIFF:
      return ReadTiffSize(io, head);
    case AV_CODEC_ID_WEBP:
      return ReadWebpSize(head);
    case AV_CODEC_ID_FITS:
      return ReadFitsSize(head);
    case AV_CODEC_ID_DNXHD:
      return ReadDnxhdSize(head);
    case AV_CODEC_ID_H261:
      return ReadH261Size(head);
    case AV_CODEC_ID_DIRAC:
      return ReadDiracSize(head);
    case AV_CODEC_ID_AV1:
      return ReadAv1Size(head);
    default:
      return std::nullopt;
  }
}

// The channels and rate that the first frame header of audio stream `index` states.
std::optional<AudioFacts> AudioFactsOf(const AVFormatContext& format, unsigned index,
                                       FileHead& file) {
  const AVCodecID codec = format.streams[index]->codecpar->codec_id;
  const bool rawDts = codec == AV_CODEC_ID_DTS && DemuxerIs(format, "dts");
  const bool spdifAc3 = codec == AV_CODEC_ID_AC3 && DemuxerIs(format, "spdif");
  if (!rawDts && !spdifAc3) return std::nullopt;
  const std::span<const BYTE> head = file.Read();
  return rawDts ? ReadDtsCoreFacts(head) : ReadSpdifAc3Facts(head);
}

void StateAudioFacts(AVCodecParameters& codec, const AudioFacts& facts) {
  if (codec.ch_layout.nb_channels <= 0) {
    av_channel_layout_uninit(&codec.ch_layout);
    av_channel_layout_default(&codec.ch_layout, facts.channels);
  }
  if (codec.sample_rate <= 0) codec.sample_rate = facts.rate;
}

}  // namespace

void StateHeaderFacts(AVFormatContext& format) {
  if (!format.pb) return;
  FileHead file(*format.pb);
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream& stream = *format.streams[i];
    AVCodecParameters& codec = *stream.codecpar;
    if (!IsSplitterStream(stream)) continue;
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO && (codec.width <= 0 || codec.height <= 0)) {
      if (const auto size = PictureSizeOf(format, i, file)) {
        codec.width = size->width;
        codec.height = size->height;
      }
    } else if (codec.codec_type == AVMEDIA_TYPE_AUDIO &&
               (codec.ch_layout.nb_channels <= 0 || codec.sample_rate <= 0)) {
      if (const auto facts = AudioFactsOf(format, i, file)) StateAudioFacts(codec, *facts);
    }
  }
}

}  // namespace mediaplatform::avformat
