#pragma once
// Integer arithmetic and double-to-integer conversions that raise an error instead of wrapping,
// and rounding half to even. Every integer computation of the system goes through these.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace corvane {

// Raised by every checked operation whose result does not fit its type.
class ArithmeticOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

template <typename T>
requires std::is_integral_v<T> T CheckedAdd(T a, T b) {
  T result;
  if (__builtin_add_overflow(a, b, &result)) throw ArithmeticOverflow("integer addition overflows");
  return result;
}

template <typename T>
requires std::is_integral_v<T> T CheckedSubtract(T a, T b) {
  T result;
  if (__builtin_sub_overflow(a, b, &result)) throw ArithmeticOverflow("integer subtraction overflows");
  return result;
}

template <typename T>
requires std::is_integral_v<T> T CheckedMultiply(T a, T b) {
  T result;
  if (__builtin_mul_overflow(a, b, &result)) throw ArithmeticOverflow("integer multiplication overflows");
  return result;
}

// Truncates toward zero; NaN or a value outside the type's range raises an error.
template <typename T>
requires std::is_integral_v<T> T CheckedConvert(double value) {
  // The bounds are exact powers of two, so the comparisons are exact for every double.
  constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double beyondHighest =
      std::is_signed_v<T> ? -lowest : static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
  const double truncated = std::trunc(value);
  if (!(truncated >= lowest && truncated < beyondHighest)) {
    throw ArithmeticOverflow("value does not fit the integer type");
  }
  return static_cast<T>(truncated);
}

// Rounds to the nearest integer value, ties to the even one.
inline double RoundHalfEven(double value) {
  // std::round sends ties away from zero; a tie is exact to detect, and halving it keeps it exact.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return std::round(value);
}

template <typename T>
requires std::is_integral_v<T> T RoundHalfEvenChecked(double value) { return CheckedConvert<T>(RoundHalfEven(value)); }

template <typename T>
requires std::is_integral_v<T> T FloorChecked(double value) { return CheckedConvert<T>(std::floor(value)); }

}  // namespace corvane
