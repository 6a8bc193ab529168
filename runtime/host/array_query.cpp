// The questions a module asks about an array: its class, emptiness and its text.
#include <cstring>

#include "runtime/host/host_array.h"

extern "C" zyClassID zyGetClassID(const zyArray* array) { return array->classId; }

extern "C" bool zyIsEmpty(const zyArray* array) { return array->ElementCount() == 0; }

extern "C" char* zyArrayToString(const zyArray* array) {
  if (array->classId != zyCHAR_CLASS) return nullptr;
  auto* copy = static_cast<char*>(zyMalloc(array->text.size() + 1));
  std::memcpy(copy, array->text.c_str(), array->text.size() + 1);
  return copy;
}
