#pragma once
// Numbers as the program writes and reads them, whatever the user's locale: "." is the decimal
// point and "," only ever a thousands separator. The formats are the .NET ones the program uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Shortest text that reads back as the same double, in .NET's style ("0.1", "1E-07", "-0",
// "NaN", "Infinity", "-Infinity").
std::string FormatShortest(double value);

// "{0:f2}" / "{0:F2}" with the given number of decimals, rounded as .NET rounds.
std::string FormatFixed(double value, int decimals);

// "{0:d4}": at least the given number of digits, zero-padded, "-" before a negative value.
std::string FormatDigits(std::int64_t value, int minimumDigits);

// "{0:+00.0;-00.0}": sign always shown, at least two integer digits, one decimal.
std::string FormatSignedTenths(double value);

// Integer style of "en-US": optional leading and trailing white space, an optional leading sign,
// decimal digits only. Empty when the text does not parse or does not fit 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Float style with thousands separators, invariant culture: white space, sign, digits with ","
// group separators, "." decimal point, exponent. Empty when the text does not parse or reads as
// not-a-number or an infinity.
std::optional<double> ParseFiniteDouble(std::string_view text);

}  // namespace corvane
