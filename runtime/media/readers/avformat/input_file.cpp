// Opens a file's bytes for libavformat, which may read them and nothing else, with bounded
// probing.
#include "runtime/media/readers/avformat/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "runtime/media/readers/avformat/descriptor_io.h"
#include "runtime/media/readers/avformat/dv_system.h"
#include "runtime/media/readers/avformat/header_facts.h"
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
// libavformat frees the context if that fails.
HRESULT ReadHeader(const AVInputFormat* container, ReadStep step, InputFile& input) {
  AVFormatContext* format = NewFormat(input);
  if (!format) return E_OUTOFMEMORY;
  if (avformat_open_input(&format, nullptr, container, nullptr) < 0)
    return FailureStatus(step, input);
  input.format.reset(format);
  return S_OK;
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
  input.io.reset(NewDescriptorIo(input.reader));
  if (!input.io) return E_OUTOFMEMORY;
  input.refusals.AllowForFile(input.reader.size);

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
  StateDvPictureSize(format, input.headerEnd);
  if (!HeaderLacksFacts(format)) return S_OK;
  if (!(format.ctx_flags & AVFMTCTX_NOHEADER) && VideoLacksSize(format)) {
    format.probesize = kReadBudgetBytes;
    format.max_analyze_duration = kVideoAnalyzeMicroseconds;
  }
  AwaitUntoldCodecs(format);
  SequenceSizes sequences(format);
  const int error = avformat_find_stream_info(&format, sequences.Options());
  sequences.StateSizes(format);
  StateHeaderFacts(format);
  if ((error < 0 && !input.reader.budgetSpent) || OfferedStreamLacksFacts(format))
    return FailureStatus(ReadStep::kReading, input);
  return S_OK;
}

}  // namespace mediaplatform::avformat
