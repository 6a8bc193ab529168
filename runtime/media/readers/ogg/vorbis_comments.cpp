// Walks a comment list's fields by their stated lengths.
#include "runtime/media/readers/ogg/vorbis_comments.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::ogg {
namespace {

// Walks a comment list by its length prefixes: the vendor string, a field count, then the fields.
// The first field with a refused name ends the walk with kRefused, while a list cut short after
// its vendor string and count still yields kRead.
constexpr std::string_view kPictureField = "METADATA_BLOCK_PICTURE";
constexpr std::string_view kReplayGainPrefix = "REPLAYGAIN_";

// Ignores case; the casts matter because toupper is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::ranges::equal(a, b, [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// Whether a field's name is one that libavformat reads as more than text.
bool IsRefusedField(std::span<const BYTE> field) {
  const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view name = text.substr(0, equals);
  // The picture name must match whole, the other only by prefix, so "replaygain_track_gain" is
  // refused too.
  return SameLetters(name, kPictureField) ||
         (name.size() >= kReplayGainPrefix.size() &&
          SameLetters(name.substr(0, kReplayGainPrefix.size()), kReplayGainPrefix));
}

}  // namespace

CommentList ReadCommentList(std::span<const BYTE> list) {
  constexpr std::size_t kLengthSize = 4;
  if (list.size() < 2 * kLengthSize) return CommentList::kUnreadable;
  ByteCursor cursor(list);
  const auto vendor = static_cast<std::int32_t>(cursor.Le32());
  // The extra four bytes are the field count: a 20-byte list has room for a vendor string of at
  // most 12.
  if (vendor < 0 || cursor.Remaining() < kLengthSize + static_cast<std::uint32_t>(vendor))
    return CommentList::kUnreadable;
  cursor.Skip(static_cast<std::uint32_t>(vendor));
  // The stated count may exceed the data; the walk also ends once no length fits.
  for (std::uint32_t fields = cursor.Le32(); fields > 0 && cursor.Has(kLengthSize); --fields) {
    const auto length = static_cast<std::int32_t>(cursor.Le32());
    if (length < 0 || cursor.Remaining() < static_cast<std::uint32_t>(length)) break;
    if (IsRefusedField(cursor.Take(static_cast<std::uint32_t>(length))))
      return CommentList::kRefused;
  }
  return CommentList::kRead;
}

}  // namespace mediaplatform::ogg
