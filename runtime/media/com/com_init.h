// The calling thread's COM initialisation, as the runtime's own calls see it.
#ifndef TARVELO_RUNTIME_MEDIA_COM_COM_INIT_H_
#define TARVELO_RUNTIME_MEDIA_COM_COM_INIT_H_

namespace mediaplatform {

// Returns whether COM is initialised on the calling thread.
bool IsComInitialized();

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_COM_INIT_H_
