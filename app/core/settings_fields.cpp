#include "app/core/settings_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/core/checked_arithmetic.h"
#include "platform/culture.h"

namespace corvane {
namespace {

constexpr std::int64_t kArcsecondsPerDegree = 3600;
constexpr double kZeroCelsiusK = 273.15;
constexpr double kCelsiusLimit = 100;
constexpr int kPressureAbovePa = 10000;
constexpr int kPressureBelowPa = 140000;

// The masks hold ASCII in every place a number is read from; anything else must not parse.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '\x7f';
  return narrow;
}

std::string FormatDegreesMinutesSeconds(double valueDeg, int degreeDigits) {
  const std::string sign = valueDeg < 0 ? "-" : "+";
  const auto total = RoundHalfEvenChecked<std::int64_t>(std::fabs(valueDeg) * kArcsecondsPerDegree);
  return sign + FormatDigits(total / kArcsecondsPerDegree, degreeDigits) + "°" +
         FormatDigits(total % kArcsecondsPerDegree / 60, 2) + "’" + FormatDigits(total % 60, 2) + "”";
}

// The number in a run of places, each of which must hold a digit: an unfilled place would leave
// the user's value ambiguous (is "9 " nine or ninety?).
std::optional<int> PlacesValue(std::u16string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = CheckedAdd(CheckedMultiply(value, 10), static_cast<int>(text[i] - u'0'));
  }
  return value;
}

// Places: sign at 0, degrees from 1, then a literal, two minute places, a literal, two second
// places and the closing literal.
std::optional<double> ParseDegreesMinutesSeconds(std::u16string_view text, std::size_t degreeDigits, int maxDegrees) {
  const std::size_t minutesAt = degreeDigits + 2;
  const std::size_t secondsAt = degreeDigits + 5;
  if (text.size() < secondsAt + 2) return std::nullopt;
  // A digit in the sign place is a value typed one place too far left.
  const char16_t sign = text[0];
  if (sign != u'+' && sign != u'-' && sign != u' ') return std::nullopt;
  const auto degrees = PlacesValue(text, 1, degreeDigits);
  const auto minutes = PlacesValue(text, minutesAt, 2);
  const auto seconds = PlacesValue(text, secondsAt, 2);
  if (!degrees || !minutes || !seconds) return std::nullopt;
  if (*degrees > maxDegrees || *minutes >= 60 || *seconds >= 60) return std::nullopt;
  const double value = *degrees + *minutes / 60.0 + *seconds / 3600.0;
  if (value > maxDegrees) return std::nullopt;
  return sign == u'-' ? -value : value;
}

}  // namespace

std::string FormatLatitude(double latitudeDeg) { return FormatDegreesMinutesSeconds(latitudeDeg, 2); }

std::string FormatLongitude(double longitudeDeg) { return FormatDegreesMinutesSeconds(longitudeDeg, 3); }

std::string FormatTemperature(double temperatureK) { return FormatSignedTenths(temperatureK - kZeroCelsiusK); }

std::string FormatPressure(int pressurePa) { return FormatDigits(pressurePa, 6); }

std::string FormatCenterTenths(double coordinate) {
  return FormatDigits(RoundHalfEvenChecked<std::int64_t>(coordinate * 10), 5);
}

std::optional<double> ParseLatitude(std::u16string_view text) { return ParseDegreesMinutesSeconds(text, 2, 90); }

std::optional<double> ParseLongitude(std::u16string_view text) { return ParseDegreesMinutesSeconds(text, 3, 180); }

std::optional<double> ParseTemperature(std::u16string_view text) {
  const auto celsius = ParseFiniteDouble(Narrow(text));
  if (!celsius || !(*celsius > -kCelsiusLimit && *celsius < kCelsiusLimit)) return std::nullopt;
  return *celsius + kZeroCelsiusK;
}

std::optional<int> ParsePressure(std::u16string_view text) {
  const auto pressure = ParseInteger(Narrow(text));
  if (!pressure || !(*pressure > kPressureAbovePa && *pressure < kPressureBelowPa)) return std::nullopt;
  return *pressure;
}

std::optional<double> ParseCenterCoordinate(std::u16string_view text, double bound) {
  const auto coordinate = ParseFiniteDouble(Narrow(text));
  if (!coordinate) return std::nullopt;
  return std::clamp(*coordinate, 0.0, bound);
}

}  // namespace corvane
