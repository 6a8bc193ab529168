// Opens a file's bytes for libavformat, which may read them and nothing else, with bounded
// probing.
#include "runtime/media/readers/avformat/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "runtime/media/readers/avformat/descriptor_io.h"
#include "runtime/media/readers/avformat/dv_system.h"
#include "runtime/media/readers/avformat/header_facts.h"
#include "runtime/media/readers/avformat/mpeg2_first_packet.h"
#include "runtime/media/readers/avformat/nut_index.h"
#include "runtime/media/readers/avformat/open_status.h"
#include "runtime/media/readers/avformat/sequence_sizes.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/avformat/untold_streams.h"

namespace mediaplatform::avformat {
namespace {

// Bounds what libavformat may read to recognise a container and to complete its streams'
// facts, so that the cost of a probe does not grow with the size of the file.
constexpr int kProbeBytes = 1 << 20;
constexpr std::int64_t kAnalyzeMicroseconds = 1'000'000;
// How much media the analysis may cover when the header lists a video stream without its size
// (an MP4 whose decoder config is missing): its packets may come only after a stretch of audio
// longer than kAnalyzeMicroseconds. The read budget bounds it too.
constexpr std::int64_t kVideoAnalyzeMicroseconds = 60'000'000;
// Packets that may be read to tell the codec of a stream that the container does not name.
constexpr int kMaxProbePackets = 250;
// The first packets of an MPEG-1 coded stream are read only when the reading of the header took
// at most this much, and only until the reader has read as much more: the file is read once
// more after them, so the two readings and the packets stay within the budget.
constexpr std::int64_t kFirstPacketsStageBytes = kReadBudgetBytes / 4;
// A protocol list that names no protocol: a demuxer that opens a URL of its own is refused.
constexpr char kNoProtocol[] = "";

// The demuxers of files that only name other files to read (playlists, manifests, lists): the
// platform reads the one file it was given, so these are files of unknown type to it.
constexpr std::string_view kListDemuxers[] = {"concat", "dash", "hls", "imf"};

bool NamesOtherFiles(const AVInputFormat& container) {
  return std::ranges::find(kListDemuxers, std::string_view(container.name)) !=
         std::end(kListDemuxers);
}

// Tells libavformat to stop once the read budget has stopped a read or the heap budget an
// allocation; it asks before every packet of its stream analysis.
int BudgetSpent(void* opaque) {
  const auto& input = *static_cast<const InputFile*>(opaque);
  return input.reader.budgetSpent || input.refusals.HeapBudgetSpent() ? 1 : 0;
}

// Refuses every file or URL that a demuxer asks for beyond the one it was given.
int RefuseOpen(AVFormatContext* format, AVIOContext** io, const char*, int, AVDictionary**) {
  *io = nullptr;
  ++static_cast<FileReader*>(format->opaque)->refusedOpens;
  return AVERROR(EPERM);
}

// Makes the demuxer's context, reading through the input's byte reader only.
AVFormatContext* NewFormat(InputFile& input) {
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return nullptr;
  format->pb = input.io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->opaque = &input.reader;
  format->io_open = RefuseOpen;
  format->interrupt_callback = {BudgetSpent, &input};
  format->probesize = kProbeBytes;
  format->max_analyze_duration = kAnalyzeMicroseconds;
  format->max_streams = kMaxStreams;
  format->max_probe_packets = kMaxProbePackets;
  format->fps_probe_size = 0;  // no frames are read only to measure the frame rate
  format->protocol_whitelist = av_strdup(kNoProtocol);
  if (!format->protocol_whitelist) {
    avformat_free_context(format);
    return nullptr;
  }
  return format;
}

// Returns the status that the heap's refusals give a read: E_OUTOFMEMORY when memory ran
// short, kBeyondHeapBudget when the read would have held more than its budget, else S_OK.
HRESULT HeapRefusalStatus(const RefusalWatch& refusals) {
  if (refusals.AllocationRefused()) return E_OUTOFMEMORY;
  return refusals.HeapBudgetSpent() ? kBeyondHeapBudget : S_OK;
}

// Reads the header with the recognised demuxer; a failure counts as one of the given step.
// libavformat frees the context if that fails. The NUT demuxer reads the whole index at the end
// of a file that it can seek in, every syncpoint of it, for the largest time stamp that heads
// it: where that stamp can be read alone, the demuxer reads the header as from a stream that
// cannot seek, and the file is timed by the stamp as the demuxer would time it.
HRESULT ReadHeader(const AVInputFormat* container, ReadStep step, InputFile& input) {
  AVFormatContext* format = NewFormat(input);
  if (!format) return E_OUTOFMEMORY;
  AVIOContext& io = *input.io;
  const std::optional<std::int64_t> indexed =
      IsNut(*container) ? NutIndexDuration(io, input.reader.size) : std::nullopt;
  const int seekable = io.seekable;
  if (indexed) io.seekable = 0;
  const int error = avformat_open_input(&format, nullptr, container, nullptr);
  io.seekable = seekable;
  if (error < 0) return FailureStatus(step, input);
  input.format.reset(format);
  if (indexed) {
    format->duration = *indexed;
    format->duration_estimation_method = AVFMT_DURATION_FROM_PTS;
  }
  return S_OK;
}

// Where the analysis takes the picture sizes of H.264 and HEVC streams from.
enum class SizesFrom { kParameterSets, kDecoders };

// Makes the byte reader over the descriptor, recognises the container, reads its header and,
// where the header lacks facts, analyses the streams. Sets `sequenceUnread` (and returns S_OK)
// when a stream's size was to come from parameter sets that it holds but that cannot be read.
HRESULT ReadStreams(SizesFrom sizesFrom, InputFile& input, bool& sequenceUnread) {
  const bool firstReading = input.reader.bytesRead == 0;
  input.io.reset(NewDescriptorIo(input.reader));
  if (!input.io) return E_OUTOFMEMORY;
  if (firstReading) input.refusals.AllowForFile(input.reader.size);  // once for the file

  const AVInputFormat* container = nullptr;
  const int score =
      av_probe_input_buffer2(input.io.get(), &container, nullptr, nullptr, 0, kProbeBytes);
  if (score < 0) return FailureStatus(ReadStep::kProbing, input);
  if (NamesOtherFiles(*container)) return VFW_E_UNKNOWN_FILE_TYPE;

  // A container chosen on weak evidence whose header then cannot be read was never recognised
  // in the bytes: the file is of unknown type, not a damaged one.
  const ReadStep headerStep =
      score > AVPROBE_SCORE_EXTENSION ? ReadStep::kReading : ReadStep::kProbing;
  if (HRESULT hr = ReadHeader(container, headerStep, input); FAILED(hr)) return hr;
  AVFormatContext& format = *input.format;
  input.headerEnd = avio_tell(input.io.get());
  StateDvSystem(format, input.headerEnd);
  if (!HeaderLacksFacts(format)) return S_OK;
  if (!(format.ctx_flags & AVFMTCTX_NOHEADER) && VideoLacksSize(format)) {
    format.probesize = kReadBudgetBytes;
    format.max_analyze_duration = kVideoAnalyzeMicroseconds;
  }
  AwaitUntoldCodecs(format);
  int error = 0;
  if (sizesFrom == SizesFrom::kParameterSets) {
    SequenceSizes sequences(format);
    error = avformat_find_stream_info(&format, sequences.Options());
    sequenceUnread = !sequences.StateSizes(format);
    if (sequenceUnread) return S_OK;
  } else {
    error = avformat_find_stream_info(&format, nullptr);
  }
  StateHeaderFacts(format);
  if ((error < 0 && !input.reader.budgetSpent) || OfferedStreamLacksFacts(format))
    return FailureStatus(ReadStep::kReading, input);
  return S_OK;
}

// Reads the file once more from its start, with a new byte reader and demuxer, within what is
// left of the read budget.
HRESULT ReadAgain(SizesFrom sizesFrom, InputFile& input, bool& sequenceUnread) {
  input.format.reset();
  input.io.reset();
  input.reader.position = 0;
  return ReadStreams(sizesFrom, input, sequenceUnread);
}

}  // namespace

HRESULT FailureStatus(ReadStep step, const InputFile& input) {
  if (HRESULT hr = HeapRefusalStatus(input.refusals); FAILED(hr)) return hr;
  // A demuxer that failed once it was refused another file cannot read this one alone, which
  // the platform takes as a file of unknown type.
  if (input.reader.refusedOpens > 0) return VFW_E_UNKNOWN_FILE_TYPE;
  if (input.reader.readError != 0) return StatusOfReadError(input.reader.readError);
  if (input.refusals.StreamRefused()) return kTooManyStreams;
  return StatusOfFailedStep(step);
}

HRESULT RefusalStatus(const InputFile& input) {
  if (HRESULT hr = HeapRefusalStatus(input.refusals); FAILED(hr)) return hr;
  return input.refusals.StreamRefused() ? kTooManyStreams : S_OK;
}

void FreeIo::operator()(AVIOContext* io) const {
  av_freep(&io->buffer);  // avio may have replaced the buffer that it was given
  avio_context_free(&io);
}

HRESULT OpenInputFile(int descriptor, InputFile& input) {
  input.reader.descriptor = descriptor;
  bool sequenceUnread = false;
  SizesFrom sizesFrom = SizesFrom::kParameterSets;
  HRESULT hr = ReadStreams(sizesFrom, input, sequenceUnread);
  if (sequenceUnread) {
    // A sequence parameter set that this reader cannot read leaves the stream's size to its
    // decoder, as before parameter sets were read: the file is read again, within what is left
    // of the read budget, and analysed with every decoder.
    sizesFrom = SizesFrom::kDecoders;
    hr = ReadAgain(sizesFrom, input, sequenceUnread);
  }
  // Only a header that gave every fact leaves the demuxer where the header ended: no packet has
  // been read yet.
  if (FAILED(hr) || avio_tell(input.io.get()) != input.headerEnd ||
      input.reader.bytesRead > kFirstPacketsStageBytes || !LeavesMpegVideoUnsettled(*input.format))
    return hr;
  input.mpeg2ByFirstPacket = Mpeg2StreamsByFirstPacket(
      *input.format, input.reader, input.reader.bytesRead + kFirstPacketsStageBytes);
  return ReadAgain(sizesFrom, input, sequenceUnread);
}

}  // namespace mediaplatform::avformat
