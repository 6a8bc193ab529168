// The layout of a host array, known only to libzy.
#ifndef TARVELO_RUNTIME_HOST_HOST_ARRAY_H_
#define TARVELO_RUNTIME_HOST_HOST_ARRAY_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_api.h"
#include "runtime/host/zy_access.h"

// One host array: its class, its size and the data that its class uses. Counted live from
// construction to destruction.
struct zyArray_tag {
  zyArray_tag(zyClassID classCode, size_t rowCount, size_t columnCount);
  ~zyArray_tag();
  zyArray_tag(const zyArray_tag&) = delete;
  zyArray_tag& operator=(const zyArray_tag&) = delete;

  // Returns rows times columns.
  size_t ElementCount() const noexcept { return rows * columns; }
  // Returns the position of a field, or the number of fields when there is no such field.
  size_t FieldIndex(std::string_view name) const noexcept;
  // Returns the position in fieldValues of one field of one element.
  size_t SlotIndex(size_t element, size_t field) const noexcept {
    return element * fieldNames.size() + field;
  }

  const zyClassID classId;
  const size_t rows;
  const size_t columns;
  std::string text;                             // the bytes of a character array
  std::vector<double> real;                     // the elements of a double array
  std::vector<std::string> fieldNames;          // the fields of a struct, in order
  std::vector<korvid::ArrayOwner> fieldValues;  // element by element, fields in order
};

#endif  // TARVELO_RUNTIME_HOST_HOST_ARRAY_H_
