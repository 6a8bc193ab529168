// A stand-in module for the loader and command tests. It echoes its inputs into a struct and,
// when the file name asks for it, raises, throws, warns or registers another unload callback.
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/host_api.h"

namespace {

using korvid::ArrayOwner;

struct HostBlockFree {
  void operator()(char* block) const noexcept { zyFree(block); }
};

bool firstCallDone = false;

void WarnFirstCallbackRan() { vokWarnMsgIdAndTxt("Fake:unloaded", "The first callback ran."); }

void WarnSecondCallbackRan() {
  vokWarnMsgIdAndTxt("Fake:unloadedSecond", "The second callback ran.");
}

void RaiseOnUnload() { vokErrMsgIdAndTxt("Fake:unloadFailed", "The unload callback failed."); }

// Returns the text of one input; empty when it is missing or not a character array.
std::string InputText(int inputCount, const zyArray* inputs[], int index) {
  if (index >= inputCount || zyGetClassID(inputs[index]) != zyCHAR_CLASS) return "";
  const std::unique_ptr<char, HostBlockFree> converted(zyArrayToString(inputs[index]));
  return converted.get();
}

// Returns {Filename, Path, Inputs, Outputs, Nested: {Text, Empty}} for the call; what it has
// made is destroyed when memory runs short on the way.
zyArray* EchoStruct(const std::string& folder, const std::string& name, int outputCount,
                    int inputCount) {
  const char* nestedFields[] = {"Text", "Empty"};
  ArrayOwner nested(zyCreateStructMatrix_730(1, 1, 2, nestedFields));
  zySetField_730(nested.get(), 0, "Text", zyCreateString(""));
  zySetField_730(nested.get(), 0, "Empty", zyCreateDoubleMatrix_730(0, 0, zyREAL));
  const char* fields[] = {"Filename", "Path", "Inputs", "Outputs", "Nested"};
  ArrayOwner result(zyCreateStructMatrix_730(1, 1, 5, fields));
  zySetField_730(result.get(), 0, "Filename", zyCreateString(name.c_str()));
  zySetField_730(result.get(), 0, "Path", zyCreateString(folder.c_str()));
  zySetField_730(result.get(), 0, "Inputs", zyCreateDoubleScalar(inputCount));
  zySetField_730(result.get(), 0, "Outputs", zyCreateDoubleScalar(outputCount));
  zySetField_730(result.get(), 0, "Nested", nested.release());
  return result.release();
}

}  // namespace

void vokFunction(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]) {
  if (!firstCallDone) {
    vokAtExit(WarnFirstCallbackRan);
    firstCallDone = true;
  }
  const std::string folder = InputText(nrhs, prhs, 0);
  const std::string name = InputText(nrhs, prhs, 1);
  if (name == "nothing") return;
  // Stored before any failure, so that the loader has to destroy it.
  plhs[0] = EchoStruct(folder, name, nlhs, nrhs);
  if (name == "raise") vokErrMsgIdAndTxt("Fake:raised", "Raised on request.");
  if (name == "raiseMultiline")
    vokErrMsgIdAndTxt("Fake:multiline", "First line.\n    Second line.");
  if (name == "raiseBlock") {
    const char text[] = "Raised from host memory.";
    auto* block = static_cast<char*>(zyMalloc(sizeof text));
    std::memcpy(block, text, sizeof text);
    vokErrMsgIdAndTxt("Fake:block", block);
  }
  if (name == "throw") throw std::runtime_error("Thrown on request.");
  if (name == "throwInt") throw 7;
  if (name == "throwBadAlloc") throw std::bad_alloc();
  if (name == "warn") vokWarnMsgIdAndTxt("Fake:warned", "Warned on request.");
  if (name == "atexit") vokAtExit(WarnSecondCallbackRan);
  if (name == "raiseOnUnload") vokAtExit(RaiseOnUnload);
}
