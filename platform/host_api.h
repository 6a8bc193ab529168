// The KORVID host's operations that a module calls: libvok (entry point, errors, warnings,
// unload callback) and libzy (host arrays and host memory). The same on every build.
#ifndef TARVELO_PLATFORM_HOST_API_H_
#define TARVELO_PLATFORM_HOST_API_H_

#include <stddef.h>

#if defined(_WIN32)
#define VOK_EXPORT_SYMBOL __declspec(dllexport)
#define VOK_IMPORT_SYMBOL __declspec(dllimport)
#else
#define VOK_EXPORT_SYMBOL __attribute__((visibility("default")))
#define VOK_IMPORT_SYMBOL
#endif

// Each runtime library defines its BUILDING_ macro while it is compiled.
#if defined(BUILDING_LIBVOK)
#define VOK_API VOK_EXPORT_SYMBOL
#else
#define VOK_API VOK_IMPORT_SYMBOL
#endif
#if defined(BUILDING_LIBZY)
#define ZY_API VOK_EXPORT_SYMBOL
#else
#define ZY_API VOK_IMPORT_SYMBOL
#endif

// A function that never returns to its caller, as far as the compiler can be told so.
#if defined(__cplusplus)
#define VOK_NO_RETURN [[noreturn]]
#else
#define VOK_NO_RETURN
#endif

#ifdef __cplusplus
extern "C" {
#endif

// An opaque host array: every input and output of a module's entry point is one.
typedef struct zyArray_tag zyArray;

// The class code that the host keeps with every array.
typedef enum {
  zyUNKNOWN_CLASS = 0,
  zyCELL_CLASS = 1,
  zySTRUCT_CLASS = 2,
  zyLOGICAL_CLASS = 3,
  zyCHAR_CLASS = 4,
  zyDOUBLE_CLASS = 6
} zyClassID;

typedef enum { zyREAL = 0, zyCOMPLEX = 1 } zyComplexity;

// The type of a module's entry point, as the loader resolves it.
typedef void (*vokFunctionPointer)(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]);

// The entry point that a module exports; the host calls it once per use.
VOK_EXPORT_SYMBOL void vokFunction(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]);

// Raises a host error; never returns to the caller.
VOK_NO_RETURN VOK_API void vokErrMsgIdAndTxt(const char* identifier, const char* message);
// Issues a host warning and returns.
VOK_API void vokWarnMsgIdAndTxt(const char* identifier, const char* message);
// Registers a callback that runs when the host unloads the calling module; returns 0.
VOK_API int vokAtExit(void (*callback)(void));

// Returns the class code of an array.
ZY_API zyClassID zyGetClassID(const zyArray* array);
// Returns true when the array has no elements.
ZY_API bool zyIsEmpty(const zyArray* array);
// Returns a new 8-bit, zero-terminated copy of a character array, freed with zyFree.
ZY_API char* zyArrayToString(const zyArray* array);
// Allocates and frees host memory.
ZY_API void* zyMalloc(size_t size);
ZY_API void zyFree(void* block);
// Destroys an array and every value that it owns; a null array is ignored.
ZY_API void zyDestroyArray(zyArray* array);
// Creates a struct array whose fields stand in the given order.
ZY_API zyArray* zyCreateStructMatrix_730(size_t rows, size_t columns, int fieldCount,
                                         const char** fieldNames);
// Stores a value in a struct field; the struct owns the value from then on.
ZY_API void zySetField_730(zyArray* structArray, size_t element, const char* fieldName,
                           zyArray* value);
// Creates a character row vector; the empty text gives the empty character array.
ZY_API zyArray* zyCreateString(const char* text);
// Creates a 1-by-1 real double.
ZY_API zyArray* zyCreateDoubleScalar(double value);
// Creates a real or complex double matrix of zeros.
ZY_API zyArray* zyCreateDoubleMatrix_730(size_t rows, size_t columns, zyComplexity complexity);

#ifdef __cplusplus
}

#include <memory>

namespace korvid {

// Destroys a host array; the deleter of ArrayOwner.
struct ArrayDeleter {
  void operator()(zyArray* array) const noexcept { zyDestroyArray(array); }
};

// Owns one host array until it is handed over (stored in a struct or an output slot), and
// destroys it when a later step fails first.
using ArrayOwner = std::unique_ptr<zyArray, ArrayDeleter>;

}  // namespace korvid
#endif

#endif  // TARVELO_PLATFORM_HOST_API_H_
