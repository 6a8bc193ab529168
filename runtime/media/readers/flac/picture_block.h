// A PICTURE metadata block, of which the reader reads only the fields that place the picture's
// data: libavformat reads on past a block whose data claims more bytes than it holds, taking
// the block's size for one cut to 24 bits.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_PICTURE_BLOCK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_PICTURE_BLOCK_H_

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::flac {

// Whether the picture's data lies inside its block, as its fields place it (the picture type,
// the MIME type, the description, the picture's size, depth and colours, then the data's
// length); true too for a block whose fields libavformat gives up on before the data, which
// it then skips. False when the data's length runs past the block, or when a field cannot be
// read.
bool PictureDataInsideBlock(ElementReader& reader, const Element& block);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_PICTURE_BLOCK_H_
