// Checks what a file's sample tables claim against the file's bytes, from the tables' leading
// fields: libavformat builds an index entry for every sample and holds every table entry, so a
// small file whose tables claim millions of samples would cost it gigabytes.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_TABLE_CLAIMS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_TABLE_CLAIMS_H_

#include <cstdint>

#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mp4 {

// Walks every box of the file that libavformat would walk into on its way to the sample tables
// (movie, tracks, media, media information, sample tables, data information, user data,
// metadata and edits) and reads each table's counts. False when a table claims more entries
// than its box holds bytes for, or when the tracks together claim more samples than the file
// has bytes; true otherwise, also where damage or the reader's budget ends the walk early.
bool SampleTablesFitTheFile(ElementReader& reader, std::uint64_t fileSize);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_TABLE_CLAIMS_H_
