// Owns one counted interface reference and releases it exactly once.
#ifndef TARVELO_MODULE_OWNERS_COM_REF_H_
#define TARVELO_MODULE_OWNERS_COM_REF_H_

#include <utility>

template <class T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() { Reset(); }

  // Takes over a reference that the platform handed out, without adding one.
  void Attach(T* raw) {
    Reset();
    ptr_ = raw;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Releases what the owner holds and hands out its slot for an out-parameter.
  T** put() {
    Reset();
    return &ptr_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  // Releases the reference, if any.
  void Reset() {
    if (ptr_ != nullptr) std::exchange(ptr_, nullptr)->Release();
  }

 private:
  T* ptr_ = nullptr;
};

#endif  // TARVELO_MODULE_OWNERS_COM_REF_H_
