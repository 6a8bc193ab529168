// Creating host arrays and storing struct fields: the operations a module builds results with.
#include <cstring>
#include <memory>
#include <string>

#include "runtime/host/host_array.h"
#include "runtime/host/host_error.h"

// Builds arrays on the heap and hands each to the caller as a raw pointer that the caller then
// owns. A unique_ptr holds the array until the last step, so an exception while it is being filled
// frees it. Text becomes one row, so "abc" is 1 by 3, while null and empty text both give 0 by 0.
// A struct array starts with its field names fixed and its value slots empty; zySetField_730 fills
// them one at a time and takes ownership of each value.
extern "C" zyArray* zyCreateString(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  auto array = std::make_unique<zyArray>(zyCHAR_CLASS, length == 0 ? 0 : 1, length);
  array->text.assign(text ? text : "", length);
  return array.release();
}

extern "C" zyArray* zyCreateDoubleScalar(double value) {
  auto array = std::make_unique<zyArray>(zyDOUBLE_CLASS, 1, 1);
  array->real.push_back(value);
  return array.release();
}

extern "C" zyArray* zyCreateDoubleMatrix_730(size_t rows, size_t columns, zyComplexity complexity) {
  if (complexity != zyREAL) {
    throw korvid::HostError("KORVID:complexNotSupported",
                            "zyCreateDoubleMatrix_730: this host creates real matrices only.");
  }
  auto array = std::make_unique<zyArray>(zyDOUBLE_CLASS, rows, columns);
  array->real.assign(array->ElementCount(), 0.0);
  return array.release();
}

// No fields at all is allowed, and fieldNames may then be null. Names are checked one by one, and
// a bad one discards the whole array.
extern "C" zyArray* zyCreateStructMatrix_730(size_t rows, size_t columns, int fieldCount,
                                             const char** fieldNames) {
  if (fieldCount < 0 || (fieldCount > 0 && !fieldNames)) {
    throw korvid::HostError("KORVID:invalidFieldNames",
                            "zyCreateStructMatrix_730: the field names are missing.");
  }
  auto array = std::make_unique<zyArray>(zySTRUCT_CLASS, rows, columns);
  for (int field = 0; field < fieldCount; ++field) {
    const char* name = fieldNames[field];
    if (!name || *name == '\0') {
      throw korvid::HostError(
          "KORVID:invalidFieldNames",
          "zyCreateStructMatrix_730: field name " + std::to_string(field + 1) + " is empty.");
    }
    // FieldIndex returns the number of names when it finds no match, so any other result means the
    // name is already there.
    if (array->FieldIndex(name) != array->fieldNames.size()) {
      throw korvid::HostError("KORVID:duplicateFieldName",
                              std::string("zyCreateStructMatrix_730: the field name \"") + name +
                                  "\" is given more than once.");
    }
    array->fieldNames.emplace_back(name);
  }
  // One slot for each pair of element and field: 6 elements with 4 fields need 24. This has to
  // follow the loop, because the number of names is only final then.
  array->fieldValues.resize(array->ElementCount() * array->fieldNames.size());
  return array.release();
}

extern "C" void zySetField_730(zyArray* structArray, size_t element, const char* fieldName,
                               zyArray* value) {
  korvid::ArrayOwner owned(value);  // the struct's from here on, also when the call fails
  if (!structArray || structArray->classId != zySTRUCT_CLASS) {
    throw korvid::HostError("KORVID:notAStruct", "zySetField_730: the array is not a struct.");
  }
  // Elements count from zero, so a struct of 3 elements accepts 0 to 2.
  if (element >= structArray->ElementCount()) {
    throw korvid::HostError("KORVID:indexOutOfRange",
                            "zySetField_730: element " + std::to_string(element) +
                                " is out of range for a struct array of " +
                                std::to_string(structArray->ElementCount()) + " elements.");
  }
  const std::string name = fieldName ? fieldName : "";
  const size_t field = structArray->FieldIndex(name);
  if (field == structArray->fieldNames.size()) {
    throw korvid::HostError("KORVID:noSuchField",
                            "zySetField_730: the struct has no field named \"" + name + "\".");
  }
  korvid::ArrayOwner& slot = structArray->fieldValues[structArray->SlotIndex(element, field)];
  // Here slot and owned both hold the same array. Moving one onto the other would destroy the
  // array that the slot is meant to keep.
  if (slot.get() == value) {
    owned.release();  // storing the value it already holds changes nothing
    return;
  }
  // Replaces whatever the slot held before, so pointers to the field's earlier value must not be
  // used after this call.
  slot = std::move(owned);
}
