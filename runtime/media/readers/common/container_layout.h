// What a file reader found in a media file: the container, its streams' media types and the
// duration. The graph builder turns it into a source, a splitter and renderers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_CONTAINER_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_CONTAINER_LAYOUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_api.h"

namespace mediaplatform {

// One stream as the splitter's output pin offers it.
struct StreamLayout {
  GUID majortype;
  GUID subtype;
  GUID formattype;
  std::vector<BYTE> format;  // the format block, exactly cbFormat bytes
};

struct ContainerLayout {
  GUID containerSubtype;        // the source pin's subtype, e.g. MEDIASUBTYPE_Avi
  std::u16string splitterName;  // e.g. u"AVI Splitter"
  // True for a reader that opens the file itself and has only output pins, with no source
  // filter before it (e.g. "WM ASF Reader").
  bool readsFileItself = false;
  std::vector<StreamLayout> streams;       // in the file's order
  std::optional<REFERENCE_TIME> duration;  // 100-ns units; none when the headers do not say
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_CONTAINER_LAYOUT_H_
