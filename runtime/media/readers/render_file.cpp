/*
 * Turns a path into a playback graph by offering one opened file to a chain of layout readers.
 * RenderPath converts the path and hands it to RenderMediaFile, where the readers share one byte
 * source and one layout. VFW_E_UNKNOWN_FILE_TYPE alone passes the file on to the next reader;
 * success or any other failure ends the chain. Only a successful read reaches
 * BuildGraphFromLayout.
 */
#include "runtime/media/readers/render_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/media/readers/adts/adts_layout.h"
#include "runtime/media/readers/avformat_library.h"
#include "runtime/media/readers/common/file_byte_source.h"
#include "runtime/media/readers/flac/flac_layout.h"
#include "runtime/media/readers/graph_from_layout.h"
#include "runtime/media/readers/iff/aiff_layout.h"
#include "runtime/media/readers/iff/caf_layout.h"
#include "runtime/media/readers/mkv/matroska_layout.h"
#include "runtime/media/readers/mp4/mp4_layout.h"
#include "runtime/media/readers/mpa/mpeg_audio_layout.h"
#include "runtime/media/readers/ogg/ogg_layout.h"
#include "runtime/media/readers/riff/riff_layout.h"
#include "runtime/media/readers/tta/tta_layout.h"
#include "runtime/text/utf16_text.h"

namespace mediaplatform {
namespace {

// Builds the graph for the file at a UTF-8 path with '/' separators. The file's bytes, never
// its name, decide which reader describes it.
HRESULT RenderMediaFile(FilterGraph& graph, const std::string& path) {
  FileByteSource file;
  if (HRESULT hr = file.Open(path); FAILED(hr)) return hr;
  ContainerLayout layout{};
  HRESULT read = ReadRiffLayout(file, layout);
  // A reader that reports VFW_E_INVALID_FILE_FORMAT has claimed the file, so the later ones are
  // skipped and that code is returned.
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadMp4Layout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadMatroskaLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadAiffLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadCafLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadFlacLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadOggLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadAdtsLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadMpegAudioLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadTtaLayout(file, layout);
  if (read == VFW_E_UNKNOWN_FILE_TYPE) read = ReadAvformatLayout(file, layout);
  // Must come before the FAILED test, which would return the chain's own "try the next" code
  // unchanged.
  if (read == VFW_E_UNKNOWN_FILE_TYPE) return VFW_E_UNSUPPORTED_STREAM;
  if (FAILED(read)) return read;
  return BuildGraphFromLayout(graph, std::move(layout));
}

}  // namespace

HRESULT RenderPath(FilterGraph& graph, LPCWSTR path) {
  std::optional<std::string> utf8 = tarvelo::text::Utf16ToUtf8(std::u16string_view(path));
  if (!utf8) return HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
  // Safe on UTF-8 bytes: the backslash's value never occurs inside a multi-byte character.
  std::ranges::replace(*utf8, '\\', '/');
  return RenderMediaFile(graph, *utf8);
}

}  // namespace mediaplatform
