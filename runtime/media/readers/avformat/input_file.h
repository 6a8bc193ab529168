// Hands libavformat the bytes of a file that the platform has opened, and reads what the
// header says about its streams.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/open_status.h"
#include "runtime/media/readers/avformat/refusal_watch.h"
#include "runtime/media/readers/common/read_budget.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Frees a byte reader made with avio_alloc_context, and its buffer.
struct FreeIo {
  void operator()(AVIOContext* io) const;
};
// Closes a demuxer and frees its streams; leaves the byte reader that the caller gave it alone.
struct CloseFormat {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
// Frees a packet made with av_packet_alloc, and the data it still holds.
struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// The platform's descriptor of the file as libavformat reads it, with what it has read and
// what it asked for beyond it.
struct FileReader {
  int descriptor = -1;     // opened and checked by the platform; never closed here
  std::int64_t size = -1;  // -1 when the system does not know it (files in /proc)
  std::int64_t position = 0;
  std::int64_t bytesRead = 0;  // counted against kReadBudgetBytes
  bool budgetSpent = false;    // set once the budget stopped a read
  int refusedOpens = 0;        // other files or URLs that a demuxer asked to open
  int readError = 0;           // the system's error number when a read of the file failed
};

// An open file: the byte reader over the descriptor and the demuxer reading through it, and
// what libavformat was refused while they were made and read. The members are destroyed in
// reverse order, so the demuxer closes before its reader, and both point at the reader, which
// must therefore stay where it is while they live.
struct InputFile {
  RefusalWatch refusals;
  FileReader reader;
  std::int64_t headerEnd = 0;  // where the demuxer stood once it had read the header
  // The MPEG-1 coded video streams whose first packet begins an MPEG-2 sequence; the streams
  // keep their code until the layout is made (see Mpeg2StreamsByFirstPacket).
  std::vector<int> mpeg2ByFirstPacket;
  std::unique_ptr<AVIOContext, FreeIo> io;
  std::unique_ptr<AVFormatContext, CloseFormat> format;
};

// Reads the open regular file behind the descriptor: libavformat gets no name and may open
// nothing else (every further open is refused and counted, no protocol is allowed). Recognises
// its container, reads its header, and calls avformat_find_stream_info only when the header
// leaves a stream without its facts (further, up to the budget, for a listed video stream
// without its size). libavformat may read at most kReadBudgetBytes of the file in all, and
// make at most kMaxStreams streams: a demuxer that declares more either stops adding them or
// fails.
// Returns S_OK or the status of what failed (see FailureStatus); a header that cannot be read
// counts as probing when only weak evidence chose the container, and so does a container that
// can only be read by opening other files (playlists, manifests, lists). A stream that the
// analysis leaves without the facts it was made for fails the file too. The analysis takes
// the sizes of H.264 and HEVC streams from their sequence parameter sets; where a stream holds
// parameter sets that cannot be read, the file is read once more, within what is left of the
// budget, and its analysis decodes them. Where the header gives every fact but leaves an MPEG-1
// coded video stream without a sequence header (LeavesMpegVideoUnsettled), the first packets
// are read for it (Mpeg2StreamsByFirstPacket) and the file once more, so that what follows
// reads it as though they had not been.
HRESULT OpenInputFile(int descriptor, InputFile& input);

// Returns the status of a read that libavformat failed at `step`, or finished with a stream
// still lacking its facts (kReading): E_OUTOFMEMORY when an allocation was refused during the
// read, whatever libavformat made of it; kBeyondHeapBudget when one was refused because the
// read's blocks would have held more than its heap budget; VFW_E_UNKNOWN_FILE_TYPE when a
// demuxer was refused another file; the status of the system's error when a read of the file
// failed; kTooManyStreams when a demuxer was refused a stream beyond kMaxStreams; otherwise
// StatusOfFailedStep's.
HRESULT FailureStatus(ReadStep step, const InputFile& input);

// Returns the status that the refusals made so far give a read that libavformat finished,
// whatever it made of them: E_OUTOFMEMORY when an allocation was refused, kBeyondHeapBudget
// when one was beyond the heap budget, kTooManyStreams when a stream beyond kMaxStreams was (a
// demuxer may go on without it); S_OK when none was.
HRESULT RefusalStatus(const InputFile& input);

// What libavformat may read of one file: enough for the index of a long MP4 at its end, and a
// bound on the time and memory that a file of padding or garbage can cost.
inline constexpr std::int64_t kReadBudgetBytes = static_cast<std::int64_t>(kMeasuredBytes);
// The most streams that one file may declare, as the platform's AVI reader allows.
inline constexpr int kMaxStreams = 100;

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_INPUT_FILE_H_
