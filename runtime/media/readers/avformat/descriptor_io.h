// A libavformat byte reader over the platform's descriptor of a file, within a read budget.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DESCRIPTOR_IO_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DESCRIPTOR_IO_H_

#include "runtime/media/readers/avformat/input_file.h"

namespace mediaplatform::avformat {

// Fills reader.size from the descriptor and returns a seekable byte reader that reads it with
// pread at reader.position, ending the file once reader.bytesRead reaches kReadBudgetBytes;
// null when memory runs short. The reader must outlive it; free it with FreeIo.
AVIOContext* NewDescriptorIo(FileReader& reader);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DESCRIPTOR_IO_H_
