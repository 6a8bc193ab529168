// The host's reading of arrays: sizes, double data, struct fields and character bytes.
#include "runtime/host/zy_access.h"

#include "runtime/host/host_array.h"
#include "runtime/host/host_error.h"

extern "C" size_t zyGetM(const zyArray* array) { return array->rows; }

extern "C" size_t zyGetN(const zyArray* array) { return array->columns; }

extern "C" size_t zyGetNumberOfElements(const zyArray* array) { return array->ElementCount(); }

// The pointer leads into the array's own storage, so it must not outlive the array.
extern "C" const double* zyGetPr(const zyArray* array) {
  return array->classId == zyDOUBLE_CLASS ? array->real.data() : nullptr;
}

extern "C" int zyGetNumberOfFields(const zyArray* array) {
  return static_cast<int>(array->fieldNames.size());
}

// Positions run from 0, so three fields accept 0 to 2. The text returned belongs to the array's
// stored name; callers neither free it nor keep it past the array.
extern "C" const char* zyGetFieldNameByNumber(const zyArray* array, int field) {
  if (field < 0 || static_cast<size_t>(field) >= array->fieldNames.size()) return nullptr;
  return array->fieldNames[static_cast<size_t>(field)].c_str();
}

extern "C" const zyArray* zyGetField(const zyArray* array, size_t element, const char* fieldName) {
  if (!fieldName || element >= array->ElementCount()) return nullptr;
  const size_t field = array->FieldIndex(fieldName);
  // FieldIndex reports an unknown name as the number of fields, so this test has to come before
  // the index is used for a slot.
  if (field == array->fieldNames.size()) return nullptr;
  // The array keeps ownership of the value; an unset slot gives null, just like an unknown field.
  return array->fieldValues[array->SlotIndex(element, field)].get();
}

namespace korvid {

std::string CharArrayBytes(const zyArray* array) {
  if (array->classId != zyCHAR_CLASS) {
    throw HostError("KORVID:notACharArray", "CharArrayBytes: the array is not a character array.");
  }
  return array->text;
}

}  // namespace korvid
