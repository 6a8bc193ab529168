// Holds one counted reference to a COM object; a copy adds one, the destructor releases it.
#ifndef TARVELO_RUNTIME_MEDIA_COM_COM_REF_H_
#define TARVELO_RUNTIME_MEDIA_COM_COM_REF_H_

#include <concepts>
#include <utility>

namespace mediaplatform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const Ref& other) : ptr_(other.HandOut()) {}
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : ptr_(other.HandOut()) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Ref() {
    if (ptr_) ptr_->Release();
  }

  // Takes over a reference that is already counted, such as the one a new object starts with.
  static Ref Adopt(T* raw) {
    Ref ref;
    ref.ptr_ = raw;
    return ref;
  }
  // Adds a reference of its own to raw.
  static Ref Share(T* raw) {
    if (raw) raw->AddRef();
    return Adopt(raw);
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Returns the pointer with a reference added for the receiver of an out-parameter.
  T* HandOut() const {
    if (ptr_) ptr_->AddRef();
    return ptr_;
  }

 private:
  T* ptr_ = nullptr;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_COM_REF_H_
