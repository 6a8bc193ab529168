// What of the platform is alive: read by the tests, through their own library, after every
// call. The module never includes this header.
#ifndef TARVELO_RUNTIME_MEDIA_COM_LIVE_OBJECTS_H_
#define TARVELO_RUNTIME_MEDIA_COM_LIVE_OBJECTS_H_

#include "platform/media_api.h"

namespace mediaplatform {

struct LiveObjects {
  long objects = 0;  // graphs, filters (their pins with them), enumerators
  long taskMemoryBlocks = 0;
  long bstrs = 0;
};

// Returns every COM object, task-memory block and automation string of the platform alive.
MEDIAPLATFORM_API LiveObjects CountLiveObjects();

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_LIVE_OBJECTS_H_
