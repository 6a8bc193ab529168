// Opens a file through the file protocol only, with bounded probing.
#include "runtime/media/readers/avformat/input_file.h"

#include <cstdint>
#include <string>

#include "runtime/media/readers/avformat/open_status.h"
#include "runtime/media/readers/avformat/stream_facts.h"

namespace mediaplatform::avformat {
namespace {

constexpr char kFileProtocol[] = "file";
// Bounds what libavformat may read to recognise a container and to complete its streams'
// facts, so that the cost of a probe does not grow with the size of the file.
constexpr int kProbeBytes = 1 << 20;
constexpr std::int64_t kAnalyzeMicroseconds = 1'000'000;

// Owns the options handed to avio_open2, and whatever of them it did not take.
class IoOptions {
 public:
  IoOptions() = default;
  IoOptions(const IoOptions&) = delete;
  IoOptions& operator=(const IoOptions&) = delete;
  ~IoOptions() { av_dict_free(&entries_); }

  // Sets one option; returns libavformat's error, 0 on success.
  int Set(const char* key, const char* value) { return av_dict_set(&entries_, key, value, 0); }
  AVDictionary** Address() { return &entries_; }

 private:
  AVDictionary* entries_ = nullptr;
};

// Returns the libavformat URL of a local path: the file protocol and the path unchanged, so
// that nothing in the path is read as a protocol, an escape or a query.
std::string FileUrl(std::string_view utf8Path) {
  std::string url = kFileProtocol;
  url += ':';
  url += utf8Path;
  return url;
}

// Tells libavformat to stop once the byte reader has read more than the budget; it asks before
// every read of the file and every packet of its stream analysis.
int BudgetSpent(void* opaque) {
  ReadBudget& budget = *static_cast<ReadBudget*>(opaque);
  if (budget.io != nullptr && budget.io->bytes_read > kReadBudgetBytes) budget.spent = true;
  return budget.spent ? 1 : 0;
}

// Opens the file's bytes, allowing no protocol but the file protocol.
HRESULT OpenIo(const std::string& url, InputFile& input) {
  IoOptions options;
  if (int error = options.Set("protocol_whitelist", kFileProtocol); error < 0)
    return StatusOfError(error, ReadStep::kOpening);
  AVIOContext* io = nullptr;
  const AVIOInterruptCB stopWhenSpent{BudgetSpent, &input.budget};
  if (int error = avio_open2(&io, url.c_str(), AVIO_FLAG_READ, &stopWhenSpent, options.Address());
      error < 0)
    return StatusOfError(error, ReadStep::kOpening);
  input.io.reset(io);
  input.budget.io = io;
  return S_OK;
}

// Reads the header with the recognised demuxer; a failure counts as one of the given step.
// libavformat frees the context if that fails.
HRESULT ReadHeader(const std::string& url, const AVInputFormat* container, ReadStep step,
                   InputFile& input) {
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return E_OUTOFMEMORY;
  format->pb = input.io.get();
  format->interrupt_callback = {BudgetSpent, &input.budget};
  format->probesize = kProbeBytes;
  format->max_analyze_duration = kAnalyzeMicroseconds;
  format->fps_probe_size = 0;  // no frames are read only to measure the frame rate
  format->protocol_whitelist = av_strdup(kFileProtocol);  // for files that a demuxer opens itself
  if (!format->protocol_whitelist) {
    avformat_free_context(format);
    return E_OUTOFMEMORY;
  }
  if (int error = avformat_open_input(&format, url.c_str(), container, nullptr); error < 0)
    return StatusOfError(error, step);
  input.format.reset(format);
  return S_OK;
}

}  // namespace

HRESULT OpenInputFile(std::string_view utf8Path, InputFile& input) {
  const std::string url = FileUrl(utf8Path);
  if (HRESULT hr = OpenIo(url, input); FAILED(hr)) return hr;

  const AVInputFormat* container = nullptr;
  const int score =
      av_probe_input_buffer2(input.io.get(), &container, url.c_str(), nullptr, 0, kProbeBytes);
  if (score < 0) return StatusOfError(score, ReadStep::kProbing);

  // A container chosen by the file's name (or on weak evidence) whose header then cannot be
  // read was never recognised in the bytes: the file is of unknown type, not a damaged one.
  const ReadStep headerStep =
      score > AVPROBE_SCORE_EXTENSION ? ReadStep::kReading : ReadStep::kProbing;
  if (HRESULT hr = ReadHeader(url, container, headerStep, input); FAILED(hr)) return hr;
  AVFormatContext& format = *input.format;
  if (HeaderLacksFacts(format)) {
    if (int error = avformat_find_stream_info(&format, nullptr);
        error < 0 && !input.budget.spent)
      return StatusOfError(error, ReadStep::kReading);
  }
  return S_OK;
}

}  // namespace mediaplatform::avformat
