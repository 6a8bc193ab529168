// Reads the streams' headers, then the duration.
#include "runtime/media/readers/ogg/ogg_layout.h"

#include <optional>
#include <vector>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/ogg/ogg_limits.h"
#include "runtime/media/readers/ogg/stream_durations.h"
#include "runtime/media/readers/ogg/stream_headers.h"

namespace mediaplatform {
namespace {

// Turns an Ogg file into a ContainerLayout, or leaves the caller's layout as it was. ReadOggLayout
// runs ReadLayout inside ShortageAsStatus, and ReadLayout uses one ElementReader for two passes:
// first the stream headers, then the duration. The duration is measured from the headers that the
// first pass found, so the order is fixed.
HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  ReadAheadSource file(direct);
  ReadBudget budget = ogg::kProbeBudget;
  ElementReader reader(file, budget);
  std::optional<ogg::StreamHeaders> headers = ogg::ReadStreamHeaders(reader);
  if (!headers) return VFW_E_UNKNOWN_FILE_TYPE;
  std::vector<StreamLayout> streams;
  for (const ogg::LogicalStream& stream : headers->streams) {
    std::optional<StreamLayout> made = stream.MediaType();
    // One stream without a media type refuses the whole file, since a layout that left the stream
    // out would misstate what the file holds.
    if (!made) return VFW_E_UNKNOWN_FILE_TYPE;
    streams.push_back(std::move(*made));
  }
  const std::optional<REFERENCE_TIME> duration = ogg::MeasureDuration(reader, *headers);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"Ogg Splitter",
                           .readsFileItself = false,
                           .streams = std::move(streams),
                           .duration = duration};
  return S_OK;
}

}  // namespace

HRESULT ReadOggLayout(ByteSource& source, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
