/*
 * Exercises checked integer, conversion and rounding functions at the edges of their ranges. A
 * result on the last representable value must come back exactly, and one step beyond must raise
 * ArithmeticOverflow instead of wrapping.
 */
#include "app/core/checked_arithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CheckedArithmetic, IntegerOverflowRaises) {
  constexpr int max = std::numeric_limits<int>::max();
  constexpr int min = std::numeric_limits<int>::min();
  EXPECT_EQ(CheckedAdd(max - 1, 1), max);
  EXPECT_THROW(CheckedAdd(max, 1), ArithmeticOverflow);
  EXPECT_THROW(CheckedSubtract(min, 1), ArithmeticOverflow);
  // The factors give 2^31 = 2147483648, one more than int holds. With a negative factor the
  // product is -2^31, which is exactly min and must pass.
  EXPECT_THROW(CheckedMultiply(1 << 16, 1 << 15), ArithmeticOverflow);
  EXPECT_EQ(CheckedMultiply(-(1 << 16), 1 << 15), min);
}

struct ConversionCase {
  double value;
  bool fits;
  std::int32_t expected;
};

TEST(CheckedArithmetic, ConversionTruncatesAndRejectsWhatDoesNotFit) {
  // Truncation comes before the range decision: 2147483647.9 becomes 2147483647 and fits, while
  // 2147483648.0 is already one too large.
  const ConversionCase cases[] = {
      {2.9, true, 2},
      {-2.9, true, -2},
      {2147483647.9, true, 2147483647},
      {2147483648.0, false, 0},
      {-2147483648.9, true, -2147483647 - 1},
      {-2147483649.0, false, 0},
      {std::nan(""), false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.fits) {
      EXPECT_EQ(CheckedConvert<std::int32_t>(c.value), c.expected);
    } else {
      EXPECT_THROW(CheckedConvert<std::int32_t>(c.value), ArithmeticOverflow);
    }
  }
  EXPECT_EQ(CheckedConvert<std::uint32_t>(4294967295.5), 4294967295u);
  EXPECT_THROW(CheckedConvert<std::uint32_t>(4294967296.0), ArithmeticOverflow);
  EXPECT_THROW(CheckedConvert<std::uint32_t>(-1.0), ArithmeticOverflow);
}

TEST(CheckedArithmetic, RoundingSendsTiesToEven) {
  // 4503599627370497 is 2^52 + 1, where doubles have no fraction bits left, so rounding by adding
  // 0.5 would land on an even neighbour.
  const std::pair<double, double> cases[] = {
      {0.5, 0.0},   {1.5, 2.0},    {2.5, 2.0},    {-0.5, -0.0},     {-1.5, -2.0},
      {-2.5, -2.0}, {2.4999, 2.0}, {2.5001, 3.0}, {1234.5, 1234.0}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(RoundHalfEven(value), expected);
  }
  EXPECT_EQ(RoundHalfEvenChecked<int>(12345.5), 12346);
  EXPECT_EQ(FloorChecked<int>(-0.5), -1);
  EXPECT_THROW(RoundHalfEvenChecked<int>(std::nan("")), ArithmeticOverflow);
}

}  // namespace
}  // namespace corvane
