/*
 * Stands in for the host's array functions, logging calls as text and counting live arrays. The
 * create functions go through Record, which logs the call and returns a new array; zySetField_730
 * logs its own and moves the value into the struct's ownership. Tests read the log and the count,
 * which are separate: clearing one leaves the other.
 */
#include "tests/support/host/scripted_host.h"

#include <memory>
#include <sstream>

#include "platform/host_api.h"

// An array of the scripted host: it owns the values stored in it, and nothing else.
struct zyArray_tag {
  zyArray_tag() { ++live; }
  ~zyArray_tag() { --live; }
  zyArray_tag(const zyArray_tag&) = delete;
  zyArray_tag& operator=(const zyArray_tag&) = delete;

  // Deleting a struct releases these too, so a stored value must not be destroyed separately.
  std::vector<korvid::ArrayOwner> stored;
  static inline std::size_t live = 0;
};

namespace {

std::vector<std::string>& Calls() {
  // Built on first use, so it is ready whenever the first call comes.
  static std::vector<std::string> calls;
  return calls;
}

zyArray* Record(std::string call) {
  Calls().push_back(std::move(call));
  return new zyArray_tag;
}

}  // namespace

extern "C" {

// Deleting null does nothing, and the live count stays as it was.
void zyDestroyArray(zyArray* array) { delete array; }

zyArray* zyCreateStructMatrix_730(size_t /*rows*/, size_t /*columns*/, int fieldCount,
                                  const char** fieldNames) {
  std::string names;
  for (int field = 0; field < fieldCount; ++field)
    names += (field == 0 ? "" : ",") + std::string(fieldNames[field]);
  return Record("zyCreateStructMatrix_730 " + names);
}

void zySetField_730(zyArray* structArray, size_t /*element*/, const char* fieldName,
                    zyArray* value) {
  Calls().push_back(std::string("zySetField_730 ") + fieldName);
  // Values are appended without their field name; setting a field twice keeps both until the
  // struct goes.
  structArray->stored.emplace_back(value);
}

zyArray* zyCreateString(const char* text) { return Record(std::string("zyCreateString ") + text); }

zyArray* zyCreateDoubleScalar(double value) {
  std::ostringstream call;
  // Default stream formatting keeps six significant digits: 1234567 is logged as 1.23457e+06.
  call << "zyCreateDoubleScalar " << value;
  return Record(call.str());
}

zyArray* zyCreateDoubleMatrix_730(size_t rows, size_t columns, zyComplexity /*complexity*/) {
  return Record("zyCreateDoubleMatrix_730 " + std::to_string(rows) + "x" + std::to_string(columns));
}

}  // extern "C"

namespace tarvelo::test {

std::vector<std::string> ScriptedHostCalls() { return Calls(); }

void ClearScriptedHostCalls() { Calls().clear(); }

std::size_t LiveScriptedHostArrays() { return zyArray_tag::live; }

}  // namespace tarvelo::test
