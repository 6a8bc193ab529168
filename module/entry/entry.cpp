// The module's entry point and the state that outlives a call.
#include <memory>
#include <string>

#include "module/entry/raise.h"
#include "module/entry/result_struct.h"
#include "module/probe/probe_driver.h"
#include "module/record/probe_record.h"
#include "platform/host_api.h"
#include "platform/media_api.h"

namespace {

// Set once the first call has initialised COM and registered the unload callback.
bool firstCallDone = false;
// Set while this module owes the host's thread one CoUninitialize.
bool comInitialised = false;

struct HostTextFree {
  void operator()(char* text) const { zyFree(text); }
};
// A text that the host converted for us, freed with zyFree.
using HostText = std::unique_ptr<char, HostTextFree>;

void OnModuleUnload() {
  CoUninitialize();
  comInitialised = false;
}

// Ends the COM start of one call with that call unless the unload callback took it over, so
// that a start never outlives its call without a callback to balance it: not when vokAtExit
// throws for want of memory, nor when it refuses the callback.
class PendingComStart {
 public:
  PendingComStart() = default;
  PendingComStart(const PendingComStart&) = delete;
  PendingComStart& operator=(const PendingComStart&) = delete;
  ~PendingComStart() {
    if (pending_) OnModuleUnload();
  }

  void Begin() { pending_ = true; }
  void HandToUnload() { pending_ = false; }

 private:
  bool pending_ = false;
};

// Starts COM and registers its end; a call whose registration fails leaves the set-up to the
// next call.
void SetUpOnFirstCall(PendingComStart& comStart) {
  if (!comInitialised) {
    if (FAILED(CoInitialize(nullptr)))
      vokErrMsgIdAndTxt("KORVID:tarvelo:comNotInitialized", "COM could not be initialized.");
    comInitialised = true;
    comStart.Begin();
  }
  if (vokAtExit(OnModuleUnload) != 0) return;
  comStart.HandToUnload();
  firstCallDone = true;
}

bool IsCharArray(const zyArray* array) { return zyGetClassID(array) == zyCHAR_CLASS; }

// Checks the inputs before any is read: two of them, a non-empty folder, a text file name.
void CheckInputs(int nrhs, const zyArray* prhs[]) {
  if (nrhs < 2)
    vokErrMsgIdAndTxt("KORVID:tarvelo:notEnoughInputs",
                      "Two inputs are required: a folder and a file name.");
  if (!IsCharArray(prhs[0]) || zyIsEmpty(prhs[0]))
    vokErrMsgIdAndTxt("KORVID:tarvelo:mustBeString", "FILENAME must be a non-empty string.");
  if (!IsCharArray(prhs[1]))
    vokErrMsgIdAndTxt("KORVID:tarvelo:nameMustBeString", "The file name must be a string.");
}

}  // namespace

void vokFunction(int /*nlhs*/, zyArray* plhs[], int nrhs, const zyArray* prhs[]) {
  PendingComStart comStart;
  if (!firstCallDone) SetUpOnFirstCall(comStart);
  CheckInputs(nrhs, prhs);

  std::string folder;
  std::string fileName;
  {
    HostText hostFolder(zyArrayToString(prhs[0]));
    HostText hostFileName(zyArrayToString(prhs[1]));
    folder = hostFolder.get();
    fileName = hostFileName.get();
    hostFolder.reset();
  }

  ProbeRecord record;
  const HRESULT status = GetTarvelo(folder.c_str(), fileName.c_str(), record);
  if (FAILED(status)) RaiseWithSystemText(status, record.failureId, record.failureMessage);
  plhs[0] = BuildResultStruct(record).release();
}
