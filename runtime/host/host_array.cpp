// Construction, destruction and the live count of host arrays.
#include "runtime/host/host_array.h"

namespace {

// Counts the arrays alive; the host calls modules from one thread.
std::size_t liveArrays = 0;

}  // namespace

zyArray_tag::zyArray_tag(zyClassID classCode, size_t rowCount, size_t columnCount)
    : classId(classCode), rows(rowCount), columns(columnCount) {
  ++liveArrays;
}

zyArray_tag::~zyArray_tag() { --liveArrays; }

size_t zyArray_tag::FieldIndex(std::string_view name) const noexcept {
  size_t field = 0;
  while (field < fieldNames.size() && fieldNames[field] != name) ++field;
  return field;
}

extern "C" void zyDestroyArray(zyArray* array) { delete array; }

namespace korvid {

std::size_t LiveArrays() { return liveArrays; }

}  // namespace korvid
