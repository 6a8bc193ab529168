// Arithmetic on the numbers that a file states, which may be anything: each operation gives
// nothing where the exact result does not fit its type, so that a reader never wraps a size,
// a rate or a duration into a plausible-looking wrong one.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_CHECKED_ARITHMETIC_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_CHECKED_ARITHMETIC_H_

#include <concepts>
#include <optional>

namespace mediaplatform {

template <std::integral T>
std::optional<T> CheckedAdd(T a, T b) {
  T sum;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

template <std::integral T>
std::optional<T> CheckedSubtract(T a, T b) {
  T difference;
  if (__builtin_sub_overflow(a, b, &difference)) return std::nullopt;
  return difference;
}

template <std::integral T>
std::optional<T> CheckedMultiply(T a, T b) {
  T product;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_CHECKED_ARITHMETIC_H_
