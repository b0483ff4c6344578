#include "platform/culture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ShortestCase {
  double value;
  const char* expected;
};

TEST(Culture, ShortestTextSwitchesToExponentFormAsDotNetDoes) {
  const ShortestCase cases[] = {
      {0.1, "0.1"},
      {123.456, "123.456"},
      {283.15, "283.15"},
      {-60.0, "-60"},
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e-7, "1E-07"},
      {0.000123, "0.000123"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1234567890123456"},
      {1.5e20, "1.5E+20"},
      {12345678901234567890.0, "1.2345678901234567E+19"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {kNaN, "NaN"},
      {kInfinity, "Infinity"},
      {-kInfinity, "-Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatShortest(c.value), c.expected);
  }
}

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

TEST(Culture, FixedRoundsTheExactValueWithTiesAwayFromZero) {
  const FixedCase cases[] = {
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      {2.675, 2, "2.67"},  // the double lies just below 2.675
      {1.005, 2, "1.00"},
      {9.9951, 2, "10.00"},
      {283.15, 2, "283.15"},
      {51.5, 1, "51.5"},
      {123.456, 0, "123"},
      {0.0, 2, "0.00"},
      {-0.001, 2, "-0.00"},
      {-0.0, 1, "-0.0"},
      {1e20, 1, "100000000000000000000.0"},
      {std::numeric_limits<double>::denorm_min(), 3, "0.000"},
      {kNaN, 2, "NaN"},
      {-kInfinity, 2, "-Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.expected));
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
  }
}

TEST(Culture, DigitsArePaddedAfterTheSign) {
  EXPECT_EQ(FormatDigits(5, 4), "0005");
  EXPECT_EQ(FormatDigits(-12, 4), "-0012");
  EXPECT_EQ(FormatDigits(12345, 4), "12345");
  EXPECT_EQ(FormatDigits(0, 1), "0");
  EXPECT_EQ(FormatDigits(std::numeric_limits<std::int64_t>::min(), 1), "-9223372036854775808");
}

TEST(Culture, SignedTenthsRoundFifteenDigitsThenTheTenth) {
  const ShortestCase cases[] = {
      {0.0, "+00.0"},   {-0.0, "+00.0"},  {-0.04, "+00.0"},  // rounds to zero, so the positive section
      {-0.05, "-00.1"}, {0.35, "+00.4"},  // 0.349999... is 0.350000000000000 at fifteen digits
      {12.34, "+12.3"}, {-5.25, "-05.3"}, {99.96, "+100.0"}, {123.45, "+123.5"}, {kNaN, "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatSignedTenths(c.value), c.expected);
  }
}

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

TEST(Culture, IntegerParsingFollowsTheIntegerStyle) {
  const IntegerCase cases[] = {
      {"42", 42},
      {" \t-17 \r\n", -17},
      {"+5", 5},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1-", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseInteger(c.text), c.expected);
  }
}

struct DoubleCase {
  const char* text;
  std::optional<double> expected;
};

TEST(Culture, DoubleParsingAcceptsGroupsAndRejectsNonFiniteResults) {
  const DoubleCase cases[] = {
      {"1.5", 1.5},
      {" -2.25e3 ", -2250.0},
      {"+3", 3.0},
      {"1,234.5", 1234.5},
      {"1,2,3", 123.0},
      {"5,", 5.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1E-2", 0.01},
      {"283.15", 283.15},
      {"0.1", 0.1},
      {"1e-400", 0.0},
      {",5", std::nullopt},
      {"1.2,5", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 000", std::nullopt},
      {"0x1p3", std::nullopt},
      {"", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"-Infinity", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseFiniteDouble(c.text), c.expected);
  }
}

}  // namespace
}  // namespace corvane
