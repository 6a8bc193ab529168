// The host's own view of host arrays and host memory, for the loader, the command and tests:
// reading sizes, data and fields, destroying arrays, and the live counters.
#ifndef TARVELO_RUNTIME_HOST_ZY_ACCESS_H_
#define TARVELO_RUNTIME_HOST_ZY_ACCESS_H_

#include <cstddef>
#include <string>

#include "platform/host_api.h"

extern "C" {

// Returns the number of rows.
ZY_API size_t zyGetM(const zyArray* array);
// Returns the number of columns.
ZY_API size_t zyGetN(const zyArray* array);
// Returns rows times columns.
ZY_API size_t zyGetNumberOfElements(const zyArray* array);
// Returns the elements of a double array in column order; null for any other class.
ZY_API const double* zyGetPr(const zyArray* array);
// Returns the number of fields of a struct array; 0 for any other class.
ZY_API int zyGetNumberOfFields(const zyArray* array);
// Returns the name of a struct field by its position; null when there is no such field.
ZY_API const char* zyGetFieldNameByNumber(const zyArray* array, int field);
// Returns the value of a field of one struct element; null when the field is unset, unknown,
// the element is out of range or the array is no struct.
ZY_API const zyArray* zyGetField(const zyArray* array, size_t element, const char* fieldName);

}  // extern "C"

namespace korvid {

// Returns the bytes of a character array exactly as stored; raises a host error for any other
// class.
ZY_API std::string CharArrayBytes(const zyArray* array);

// Returns true when the pointer is the start of a live zyMalloc block.
ZY_API bool IsLiveHostBlock(const void* pointer);

// Returns the number of zyMalloc blocks not yet freed.
ZY_API std::size_t LiveHostBlocks();

// Returns the number of host arrays not yet destroyed, values inside structs included.
ZY_API std::size_t LiveArrays();

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_ZY_ACCESS_H_
