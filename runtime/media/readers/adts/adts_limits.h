// The bounds of one probe of an ADTS file, in one place for the reader.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_

#include <cstdint>

namespace mediaplatform::adts {

// The bytes of the leading tags read at once when they are searched for a picture.
inline constexpr std::uint64_t kRunSize = 64 * 1024;
// The most ID3v2 tags before the first frame: real files hold one, a few at most.
inline constexpr int kMaxTags = 16;
// The bytes from the first frame whose frames are counted one by one: a file whose frames end
// within them is timed by its count, as libavformat times it; a longer one by what the span
// shows of the rest (the span's frames at its rate of bytes), so that no length costs more than
// reading the span. About 8 s at 64 kbit/s, far more than the second that libavformat's analysis
// averages a bit rate over.
inline constexpr std::uint64_t kCountedSpan = 64 * 1024;

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_
