// Opens a local file with libavformat and reads what its header says about its streams.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Closes a byte reader that avio_open2 opened.
struct CloseIo {
  void operator()(AVIOContext* io) const { avio_closep(&io); }
};
// Closes a demuxer and frees its streams; leaves the byte reader that the caller gave it open.
struct CloseFormat {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};

// How much of the file libavformat has read, against the budget that stops it.
struct ReadBudget {
  const AVIOContext* io = nullptr;  // the byte reader whose reads count
  bool spent = false;               // set once the budget stopped a read
};

// An open file: the byte reader that we opened ourselves and the demuxer reading through it.
// The members are destroyed in reverse order, so the demuxer closes before its reader. Both
// check the budget, which must therefore stay where it is while they live.
struct InputFile {
  ReadBudget budget;
  std::unique_ptr<AVIOContext, CloseIo> io;
  std::unique_ptr<AVFormatContext, CloseFormat> format;
};

// Opens the file as "file:" followed by the path unchanged, recognises its container and reads
// its header; calls avformat_find_stream_info only when the header leaves a stream without its
// facts. libavformat may read at most kReadBudgetBytes of the file in all: streams whose facts
// lie beyond keep what it found by then.
// Returns S_OK or the status of the step that failed (see StatusOfError); a header that cannot
// be read counts as probing when only the file's name or weak evidence chose the container.
HRESULT OpenInputFile(std::string_view utf8Path, InputFile& input);

// What libavformat may read of one file: enough for the index of a long MP4 at its end, and a
// bound on the time and memory that a file of padding or garbage can cost.
inline constexpr std::int64_t kReadBudgetBytes = std::int64_t{32} << 20;

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_
