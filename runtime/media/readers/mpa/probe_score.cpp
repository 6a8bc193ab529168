// Follows libavformat's MP3 probe step by step: the same chains, the same counts of bytes that
// look like the chain's header inside a frame, the same order of rules, the same rounds.
#include "runtime/media/readers/mpa/probe_score.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/id3v2_tag.h"
#include "runtime/media/readers/mpa/frame_header.h"
#include "runtime/media/readers/mpa/mpa_limits.h"

namespace mediaplatform::mpa {
namespace {

// A frame whose bytes hold more than this many copies of its header is no frame to the probe.
constexpr int kMaxHeaderCopies = 2;
constexpr int kExtensionScore = 50;

std::uint32_t Be32At(std::span<const BYTE> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chain {
  int frames = 0;
  std::int64_t bytes = 0;  // the frames' sizes, a cut last frame's whole size included
  std::size_t end = 0;     // where the chain stopped
  bool cut = false;        // whether the bytes ended inside its last frame
};

// Follows the chain of frames from begin, as the probe does, to the first place that holds no
// frame, or to the end (the last four bytes hold no header to the probe); stops early once it
// has counted stopAt frames.
Chain FollowChain(std::span<const BYTE> bytes, std::size_t begin, int stopAt) {
  const std::size_t end = bytes.size() - kFrameHeaderSize;
  Chain chain{.frames = 0, .bytes = 0, .end = begin};
  while (chain.end < end && chain.frames < stopAt) {
    const std::uint32_t header = Be32At(bytes, chain.end);
    const std::optional<FrameHeader> frame = ReadFrameHeader(header);
    if (!frame) break;
    const std::size_t available = std::min<std::size_t>(frame->size, end - chain.end);
    int copies = 0;
    for (std::size_t at = chain.end + kFrameHeaderSize; at < chain.end + available; ++at)
      copies += (Be32At(bytes, at) & kStreamHeaderMask) == (header & kStreamHeaderMask);
    if (copies > kMaxHeaderCopies) break;
    chain.bytes += frame->size;
    ++chain.frames;
    if (available < frame->size) {
      chain.cut = true;
      break;
    }
    chain.end += frame->size;
  }
  return chain;
}

// The size of the ID3v2 tag that starts at `at` (the probe reads zeros past the end), if one
// does.
std::optional<std::uint64_t> TagSizeAt(std::span<const BYTE> bytes, std::size_t at) {
  std::array<BYTE, kId3v2HeaderSize> header{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at),
              std::min(header.size(), bytes.size() - at), header.begin());
  return Id3v2TagSize(header);
}

// Whether an ID3v2 tag starts at `at` whose size is at least half the bytes.
bool StartsWithLargeTag(std::span<const BYTE> bytes, std::size_t at) {
  const std::optional<std::uint64_t> size = TagSizeAt(bytes, at);
  return size && 2 * *size >= bytes.size();
}

std::size_t FirstNonZero(std::span<const BYTE> bytes) {
  std::size_t at = 0;
  while (at + kFrameHeaderSize < bytes.size() && bytes[at] == 0) ++at;
  return at;
}

// What the probe finds in its bytes: the chain at the first non-zero byte, and the longest.
struct ChainSurvey {
  std::size_t first = 0;   // the first non-zero byte
  int firstFrames = 0;     // the frames of the chain that starts there
  bool wholeUsed = false;  // whether that chain runs to the end of the bytes
  int maxFrames = 0;       // the frames of the longest chain
  std::int64_t maxBytes = 0;
};

ChainSurvey SurveyChains(std::span<const BYTE> bytes) {
  ChainSurvey survey{.first = FirstNonZero(bytes)};
  for (std::size_t at = survey.first; at < bytes.size() - kFrameHeaderSize;) {
    const Chain chain = FollowChain(bytes, at, INT32_MAX);
    survey.maxFrames = std::max(survey.maxFrames, chain.frames);
    survey.maxBytes = std::max(survey.maxBytes, chain.bytes);
    if (at == survey.first) {
      survey.firstFrames = chain.frames;
      survey.wholeUsed = chain.end == bytes.size();
    }
    at = chain.end + 1;
  }
  return survey;
}

constexpr std::uint64_t kFirstRoundBytes = 2048;
// The bytes past the tag (and past any zeros that pad it) that MPEG audio starts with
// kSurveyFrames frames in a row: four of the largest frames (1,729 bytes) and the start of a
// fifth, which the chain counts. Frames found only further in (the audio packets of a program
// stream, bytes of another kind that hold a chain by chance) leave the file to libavformat.
constexpr std::size_t kSurveyBytes = 8 << 10;
constexpr int kSurveyFrames = 4;
// The printable characters in a row that make the start of MPEG audio ambiguous: the shortest
// mark that a probe of libavformat's searches for anywhere in its bytes ("dash:profile"; the
// others must start the bytes, which a frame header starts).
constexpr std::size_t kMaxTextRun = 12;
// The bytes past a tag that a round must hold beyond it to look past it.
constexpr std::uint64_t kBytesPastTag = 16;

// The bytes of the file from begin that the rounds have read so far, read further on demand.
class HeldBytes {
 public:
  HeldBytes(ElementReader& reader, std::uint64_t begin) : reader_(reader), begin_(begin) {}
  // The first count bytes; none when they cannot be read.
  std::optional<std::span<const BYTE>> First(std::size_t count) {
    if (count > bytes_.size()) {
      const std::size_t held = bytes_.size();
      bytes_.resize(count);
      if (!reader_.Read(begin_ + held, std::span(bytes_).subspan(held))) return std::nullopt;
    }
    return std::span<const BYTE>(bytes_).first(count);
  }

 private:
  ElementReader& reader_;
  std::uint64_t begin_;
  std::vector<BYTE> bytes_;
};

// The MP3 demuxer's score of a round's bytes past the tag; none when they cannot be read.
std::optional<int> RoundScore(HeldBytes& held, std::size_t size) {
  // Seven frames of most streams lie in the first quarter of the prefix.
  for (const std::size_t prefixSize : {kChainPrefixBytes / 4, kChainPrefixBytes}) {
    if (size <= prefixSize) break;
    const std::optional<std::span<const BYTE>> prefix = held.First(prefixSize);
    if (!prefix) return std::nullopt;
    if (StartsWithChain(*prefix)) return kChainScore;
  }
  const std::optional<std::span<const BYTE>> bytes = held.First(size);
  if (!bytes) return std::nullopt;
  return ProbeScore(*bytes);
}

// Whether the round's bytes start with what a demuxer of text could take for its own: some of
// libavformat's probes search the bytes as a C string, up to the first zero byte, which MPEG
// audio frames usually hold within their first bytes. A run of printable characters in
// that string, or a string that does not end within the bytes held for the first frames, makes
// the file ambiguous.
bool LeadsInWithText(HeldBytes& held, std::size_t size) {
  std::size_t at = 0;
  std::size_t run = 0;
  for (const std::size_t prefixSize : {kChainPrefixBytes / 4, kChainPrefixBytes}) {
    const std::optional<std::span<const BYTE>> bytes = held.First(std::min(size, prefixSize));
    if (!bytes) return true;
    for (; at < bytes->size(); ++at) {
      const BYTE byte = (*bytes)[at];
      if (byte == 0) return false;
      const bool printable =
          (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r';
      run = printable ? run + 1 : 0;
      if (run >= kMaxTextRun) return true;
    }
    if (bytes->size() == size) return false;  // the whole round's bytes, padded with zeros
  }
  return true;
}

}  // namespace

int ProbeScore(std::span<const BYTE> bytes) {
  if (bytes.size() <= kFrameHeaderSize) return 0;
  const ChainSurvey chains = SurveyChains(bytes);
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (chains.firstFrames >= kChainFrames) return kChainScore;
  if (chains.maxFrames > 200 && size < 2 * chains.maxBytes) return kLongChainScore;
  if (chains.maxFrames >= 4 && size < 2 * chains.maxBytes) return kExtensionScore / 2;
  if (StartsWithLargeTag(bytes, chains.first))
    return bytes.size() < kMaxProbeBytes ? kExtensionScore / 4 : kExtensionScore - 2;
  if (chains.firstFrames > 1 && chains.wholeUsed) return 5;
  if (chains.maxFrames >= 1 && size < 10 * chains.maxBytes) return 1;
  return 0;
}

bool StartsWithChain(std::span<const BYTE> bytes) {
  if (bytes.size() <= kFrameHeaderSize) return false;
  const Chain chain = FollowChain(bytes, FirstNonZero(bytes), kChainFrames);
  return chain.frames - (chain.cut ? 1 : 0) >= kChainFrames;
}

bool ProbeTakesMpegAudio(ElementReader& reader, std::uint64_t firstTag) {
  const std::uint64_t fileSize = reader.Size();
  HeldBytes pastTag(reader, firstTag);
  std::uint64_t held = 0;
  bool surveyed = false;
  for (std::uint64_t round = kFirstRoundBytes; round <= kMaxProbeBytes; round *= 2) {
    // A round that reads nothing new has found the end of the file: it is the last, as the
    // round of the most bytes is, and a last round takes any score.
    const std::uint64_t nowHeld = std::min(round, fileSize);
    const bool last = nowHeld == held || round == kMaxProbeBytes;
    held = nowHeld;
    if (firstTag != 0 && held <= firstTag + kBytesPastTag) {
      // A round that holds only the tag's start looks at the tag, which is no chain of frames,
      // and below the bar whatever it scores.
      if (last) return false;
      continue;
    }
    const auto size = static_cast<std::size_t>(held - firstTag);
    if (!last && !surveyed && size >= kSurveyBytes) {
      // MPEG audio starts with kSurveyFrames frames in a row. Where it does not, the probe's
      // later rounds could take the file only after some other demuxer's probe had its chance,
      // which is libavformat's to judge: the file is handed on without reading the megabyte of
      // rounds that would show it.
      surveyed = true;
      const std::optional<std::span<const BYTE>> bytes = pastTag.First(kSurveyBytes);
      if (!bytes) return false;
      const ChainSurvey chains = SurveyChains(*bytes);
      // A second tag is the rounds' to pass over, as the probe does.
      if (chains.firstFrames < kSurveyFrames && !TagSizeAt(*bytes, chains.first)) return false;
    }
    const std::optional<int> score = RoundScore(pastTag, size);
    if (!score) return false;
    // A chain of frames scores kLongChainScore or more, or in a last round (a short file) at
    // least kRetryScore, which four frames in a row make; a tag at the start scores otherwise.
    if (*score > (last ? 0 : kRetryScore)) {
      return (*score >= kLongChainScore || (last && *score == kRetryScore)) &&
             !LeadsInWithText(pastTag, size);
    }
    if (last) return false;
  }
  return false;
}

}  // namespace mediaplatform::mpa
