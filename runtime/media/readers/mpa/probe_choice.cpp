#include "runtime/media/readers/mpa/probe_choice.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "runtime/media/readers/mpa/mpa_limits.h"
#include "runtime/media/readers/mpa/probe_score.h"

namespace mediaplatform::mpa {
namespace {

constexpr std::uint64_t kFirstRoundBytes = 2048;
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
  if (size > kChainPrefixBytes) {
    const std::optional<std::span<const BYTE>> prefix = held.First(kChainPrefixBytes);
    if (!prefix) return std::nullopt;
    if (StartsWithChain(*prefix)) return kChainScore;
  }
  const std::optional<std::span<const BYTE>> bytes = held.First(size);
  if (!bytes) return std::nullopt;
  return ProbeScore(*bytes);
}

}  // namespace

bool ProbeTakesMpegAudio(ElementReader& reader, std::uint64_t firstTag) {
  const std::uint64_t fileSize = reader.Size();
  HeldBytes pastTag(reader, firstTag);
  std::uint64_t held = 0;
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
    const std::optional<int> score = RoundScore(pastTag, static_cast<std::size_t>(held - firstTag));
    if (!score) return false;
    // A chain of frames scores kLongChainScore or more, or in a last round (a short file) at
    // least kRetryScore, which four frames in a row make; a tag at the start scores otherwise.
    if (*score > (last ? 0 : kRetryScore))
      return *score >= kLongChainScore || (last && *score == kRetryScore);
    if (last) return false;
  }
  return false;
}

}  // namespace mediaplatform::mpa
