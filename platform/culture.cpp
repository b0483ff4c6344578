#include "platform/culture.h"

#include <stdlib.h>

#include <locale.h>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

// A non-negative decimal number as .NET's formatter holds it: value = 0.d1d2d3... x 10^scale.
struct DecimalDigits {
  std::string digits;  // no leading or trailing zeros; empty for zero
  int scale = 0;
};

void TrimZeros(DecimalDigits& number) {
  const auto first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    number = {};
    return;
  }
  number.digits.erase(0, first);
  number.scale -= static_cast<int>(first);
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// The exact decimal expansion of a finite magnitude. A double m x 2^-k (m odd) has exactly k
// fraction digits, so asking for that many loses nothing; to_chars ignores the C locale.
DecimalDigits ExactDigits(double magnitude) {
  if (magnitude == 0) return {};
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
  const int fractionDigits = std::max(0, -lowestBit);

  std::string text(400 + static_cast<std::size_t>(fractionDigits), '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, fractionDigits);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));

  DecimalDigits number;
  const auto point = text.find('.');
  number.scale = static_cast<int>(point == std::string::npos ? text.size() : point);
  if (point != std::string::npos) text.erase(point, 1);
  number.digits = std::move(text);
  TrimZeros(number);
  return number;
}

// Keeps the first `kept` digits, rounding the exact value half away from zero.
void RoundHalfAwayFromZero(DecimalDigits& number, int kept) {
  if (kept < 0) {
    number = {};
    return;
  }
  if (static_cast<std::size_t>(kept) >= number.digits.size()) return;
  const bool up = number.digits[static_cast<std::size_t>(kept)] >= '5';
  number.digits.resize(static_cast<std::size_t>(kept));
  if (up) {
    auto position = number.digits.size();
    while (position > 0 && number.digits[position - 1] == '9') number.digits[--position] = '0';
    if (position == 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.scale;
    } else {
      ++number.digits[position - 1];
    }
  }
  TrimZeros(number);
}

// The digit at a position counted from the decimal point (0 is the first integer digit above the
// point when scale is 1); zero outside the held digits.
char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= number.digits.size()) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

// Integer digits (at least `minimumIntegerDigits`), then `decimals` fraction digits.
std::string PlainText(const DecimalDigits& number, int minimumIntegerDigits, int decimals) {
  std::string text;
  const int integerDigits = std::max(number.scale, minimumIntegerDigits);
  for (int i = 0; i < integerDigits; ++i) text += DigitAt(number, number.scale - integerDigits + i);
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += DigitAt(number, number.scale + i);
  }
  return text;
}

std::optional<std::string> NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

// .NET's white space in number parsing: tab, line feed, vertical tab, form feed, carriage return
// and space.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimWhite(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// The shortest round-trip digits, laid out as .NET Core 3.0 and later lay out "R" and the default
// "G": with scale the number of digits before the point, the exponent form is used when scale
// exceeds max(digit count, 15) or is below -3, that is for 1E+15 and up (unless every digit is
// significant, as in 1234567890123456) and for 1E-05 and below.
std::string FormatShortest(double value) {
  if (auto text = NonFiniteText(value)) return *text;
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";

  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto exponentMark = text.find('e');
  DecimalDigits number;
  for (const char c : text.substr(0, exponentMark)) {
    if (c != '.') number.digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  number.scale = exponent + 1;
  TrimZeros(number);

  const int digitCount = static_cast<int>(number.digits.size());
  if (number.scale > std::max(digitCount, 15) || number.scale < -3) {
    std::string scientific = sign + number.digits.substr(0, 1);
    if (digitCount > 1) scientific += "." + number.digits.substr(1);
    scientific += exponent < 0 ? "E-" : "E+";
    return scientific + FormatDigits(std::abs(exponent), 2);
  }
  return sign + PlainText(number, 1, std::max(0, digitCount - number.scale));
}

// .NET Core 3.0 and later round "F" on the exact value of the double, a tie going away from zero
// (2.5 gives "3", 0.125 gives "0.13"), and keep the sign of a negative value that rounds to zero
// ("-0.00").
std::string FormatFixed(double value, int decimals) {
  if (auto text = NonFiniteText(value)) return *text;
  DecimalDigits number = ExactDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, number.scale + decimals);
  return (std::signbit(value) ? "-" : "") + PlainText(number, 1, decimals);
}

std::string FormatDigits(std::int64_t value, int minimumDigits) {
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minimumDigits) {
    digits.insert(0, static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
  }
  return (value < 0 ? "-" : "") + digits;
}

// A custom format takes 15 significant digits first and then rounds them, half away from zero,
// to its own decimals. A value that rounds to zero takes the first section ("+00.0").
std::string FormatSignedTenths(double value) {
  if (auto text = NonFiniteText(value)) return *text;
  DecimalDigits number = ExactDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, 15);
  RoundHalfAwayFromZero(number, number.scale + 1);
  const bool negative = std::signbit(value) && !number.digits.empty();
  return (negative ? "-" : "+") + PlainText(number, 2, 1);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text = TrimWhite(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(result);
}

std::optional<double> ParseFiniteDouble(std::string_view text) {
  text = TrimWhite(text);
  // The number is rebuilt without group separators for a locale-free, correctly rounded read.
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      plain += text[i];
      anyDigit = true;
    } else if (text[i] != ',' || !anyDigit) {
      break;  // a group separator counts only after the first digit
    }
  }
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      plain += text[i];
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const std::size_t exponentDigits = j;
    for (; j < text.size() && IsDigit(text[j]); ++j) exponent += text[j];
    if (j > exponentDigits) {
      plain += exponent;
      i = j;
    }
  }
  if (i != text.size()) return std::nullopt;

  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const double value = strtod_l(plain.c_str(), nullptr, cLocale);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace corvane
