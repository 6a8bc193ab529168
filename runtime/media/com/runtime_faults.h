// The one way to make the COM runtime fail as a real system can: the few faults that must
// happen inside it (CoInitialize, automation strings, task memory, the text of a status).
// None is installed in production; the module never includes this header.
#ifndef TARVELO_RUNTIME_MEDIA_COM_RUNTIME_FAULTS_H_
#define TARVELO_RUNTIME_MEDIA_COM_RUNTIME_FAULTS_H_

#include "platform/media_api.h"

namespace mediaplatform {

// Every status returned here follows one rule: S_OK is no fault; a failure makes the call
// fail with it (an allocation returns null) and do nothing; another success is returned after
// the call has done its work.
class RuntimeFaults {
 public:
  // Asked on every CoInitialize call.
  virtual HRESULT CoInitializeFault() = 0;
  // Told of every CoUninitialize call.
  virtual void CoUninitializeCalled() = 0;
  // Asked on every SysAllocString call with a text.
  virtual HRESULT SysAllocStringFault() = 0;
  // Asked on every CoTaskMemAlloc call.
  virtual HRESULT TaskMemoryFault() = 0;
  // Returns the text that AMGetErrorTextA gives for status in place of its own, or null.
  virtual const char* ReplacedErrorText(HRESULT status) = 0;

 protected:
  ~RuntimeFaults() = default;
};

// Makes the runtime ask faults from now on; null asks none. The object must outlive its use.
MEDIAPLATFORM_API void InstallRuntimeFaults(RuntimeFaults* faults);

// Returns the installed faults, or null.
RuntimeFaults* InstalledRuntimeFaults();

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_RUNTIME_FAULTS_H_
