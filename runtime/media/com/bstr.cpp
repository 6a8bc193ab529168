#include <cstdlib>
#include <cstring>

#include "platform/media_api.h"
#include "runtime/media/com/runtime_faults.h"
#include "runtime/media/com/runtime_state.h"

// An automation string is one block: a 32-bit byte count, the characters and a terminator;
// the BSTR points at the first character, just after the count.
namespace {

using ByteCount = std::uint32_t;

ByteCount* CountOf(BSTR text) {
  return reinterpret_cast<ByteCount*>(reinterpret_cast<char*>(text) - sizeof(ByteCount));
}

}  // namespace

extern "C" BSTR WINAPI SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  if (mediaplatform::RuntimeFaults* faults = mediaplatform::InstalledRuntimeFaults();
      faults && FAILED(faults->SysAllocStringFault()))
    return nullptr;
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  const std::size_t bytes = length * sizeof(OLECHAR);
  void* block = std::malloc(sizeof(ByteCount) + bytes + sizeof(OLECHAR));
  if (!block) return nullptr;
  *static_cast<ByteCount*>(block) = static_cast<ByteCount>(bytes);
  BSTR result = reinterpret_cast<BSTR>(static_cast<char*>(block) + sizeof(ByteCount));
  std::memcpy(result, text, bytes + sizeof(OLECHAR));
  ++mediaplatform::State().bstrs;
  return result;
}

extern "C" void WINAPI SysFreeString(BSTR text) {
  if (!text) return;
  std::free(CountOf(text));
  --mediaplatform::State().bstrs;
}

extern "C" UINT WINAPI SysStringLen(BSTR text) {
  return text ? *CountOf(text) / sizeof(OLECHAR) : 0;
}
