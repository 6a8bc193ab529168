// Searches the tags' bytes run by run, each run overlapping the last by the identifier's length
// less one, so that no identifier that straddles two runs is missed.
#include "runtime/media/readers/adts/tag_pictures.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/adts/adts_limits.h"

namespace mediaplatform::adts {
namespace {

constexpr std::string_view kPictureIdentifier = "PIC";

}  // namespace

std::optional<bool> MayHoldPicture(ByteSource& file, std::uint64_t end) {
  std::vector<BYTE> run;
  for (std::uint64_t at = 0; at < end;) {
    run.resize(static_cast<std::size_t>(std::min(kRunSize, end - at)));
    if (!file.Read(at, run.data(), run.size())) return std::nullopt;
    if (std::ranges::search(run, kPictureIdentifier).begin() != run.end()) return true;
    if (at + run.size() == end) break;
    at += run.size() - (kPictureIdentifier.size() - 1);
  }
  return false;
}

}  // namespace mediaplatform::adts
