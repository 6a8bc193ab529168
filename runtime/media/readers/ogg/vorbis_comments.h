// The comment lists (a vendor string and NAME=value fields) that Vorbis, Opus, Speex, Theora
// and FLAC in Ogg carry in a header packet, walked as libavformat walks them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_COMMENTS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_COMMENTS_H_

#include <span>

#include "platform/media_api.h"

namespace mediaplatform::ogg {

enum class CommentList {
  kRead,        // a list that libavformat reads as metadata alone
  kUnreadable,  // one too short for its vendor string, which libavformat answers as damaged
  kRefused,     // one with a field that libavformat turns into more than metadata: a cover
                // picture (a stream of its own), or replay gain
};

CommentList ReadCommentList(std::span<const BYTE> list);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_COMMENTS_H_
