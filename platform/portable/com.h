// Portable declarations of the COM subset that the module uses: fixed-size base types,
// identifiers, statuses, IUnknown, class objects, task memory, automation strings and
// code-page conversion.
#ifndef TARVELO_PLATFORM_PORTABLE_COM_H_
#define TARVELO_PLATFORM_PORTABLE_COM_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(BUILDING_MEDIAPLATFORM)
#define MEDIAPLATFORM_API __attribute__((visibility("default")))
#else
#define MEDIAPLATFORM_API
#endif

#define STDMETHODCALLTYPE
#define WINAPI

// Fixed sizes as on the platform: long is 64 bits and wchar_t 32 bits on Linux.
using HRESULT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = std::int32_t;
using UINT = unsigned int;
using LONGLONG = std::int64_t;
using SIZE_T = std::size_t;
using DWORD_PTR = std::uintptr_t;
using WCHAR = char16_t;
using OLECHAR = WCHAR;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPCCH = const char*;
using LPVOID = void*;
using LPDWORD = DWORD*;
using BSTR = OLECHAR*;

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// Compares two identifiers byte for byte.
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Turns a status literal written as the platform publishes it into an HRESULT.
constexpr HRESULT MakeStatus(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeStatus(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeStatus(0x80004002);
constexpr HRESULT E_POINTER = MakeStatus(0x80004003);
constexpr HRESULT E_FAIL = MakeStatus(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeStatus(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeStatus(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeStatus(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeStatus(0x80070057);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeStatus(0x800401F0);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeStatus(0x80040110);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeStatus(0x80040154);
constexpr HRESULT RPC_E_CHANGED_MODE = MakeStatus(0x80010106);
constexpr HRESULT CO_E_OBJNOTREG = MakeStatus(0x800401FB);

// Error codes of the platform's last-error slot.
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// Makes a failure status of a last-error code, as the platform does.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code) {
  return static_cast<HRESULT>(code) <= 0 ? static_cast<HRESULT>(code)
                                         : MakeStatus((code & 0x0000FFFFu) | 0x80070000u);
}

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

inline constexpr GUID GUID_NULL = {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersist = {
    0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

struct IPersist : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) = 0;

 protected:
  ~IPersist() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

extern "C" {
MEDIAPLATFORM_API HRESULT WINAPI CoInitialize(LPVOID reserved);
MEDIAPLATFORM_API void WINAPI CoUninitialize();
MEDIAPLATFORM_API HRESULT WINAPI CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context,
                                                  REFIID riid, LPVOID* object);
// CoCreateInstance asks a registered class object before the platform's own classes; the one
// registered last for a class answers.
MEDIAPLATFORM_API HRESULT WINAPI CoRegisterClassObject(REFCLSID classId, LPUNKNOWN object,
                                                       DWORD context, DWORD flags,
                                                       LPDWORD registration);
MEDIAPLATFORM_API HRESULT WINAPI CoRevokeClassObject(DWORD registration);
MEDIAPLATFORM_API LPVOID WINAPI CoTaskMemAlloc(SIZE_T size);
MEDIAPLATFORM_API void WINAPI CoTaskMemFree(LPVOID block);
MEDIAPLATFORM_API BSTR WINAPI SysAllocString(const OLECHAR* text);
MEDIAPLATFORM_API void WINAPI SysFreeString(BSTR text);
MEDIAPLATFORM_API UINT WINAPI SysStringLen(BSTR text);
// CP_ACP is UTF-8 here; bytes that are not valid UTF-8 fail with ERROR_NO_UNICODE_TRANSLATION.
MEDIAPLATFORM_API int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH text,
                                                 int textBytes, LPWSTR wide, int wideChars);
MEDIAPLATFORM_API DWORD WINAPI GetLastError();
MEDIAPLATFORM_API void WINAPI SetLastError(DWORD code);
}

#endif  // TARVELO_PLATFORM_PORTABLE_COM_H_
