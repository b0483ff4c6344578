#pragma once
// The settings window's boxes as text: how the site, the atmosphere and the rotation centre are
// shown, and how what the user typed is read back and checked. A box's text is taken as the
// window holds it, one UTF-16 code unit per mask place, literals included and unfilled places as
// spaces.
//
//   box            mask            shown as
//   latitude       #00°00’00”      sign, degrees, minutes, seconds: +45°30’00”
//   longitude      #000°00’00”     sign, degrees, minutes, seconds: -071°05’30”
//   temperature    #00.0           degrees Celsius, "{0:+00.0;-00.0}": +10.0
//   pressure       000000          pascals, "{0:d6}": 101325
//   centre         0000.0          tenths of a pixel, "{0:d5}", which the mask shows as 0480.5

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// "-" below 0, else "+"; then |value| rounded half to even to whole arcseconds as degrees (two
// digits for latitude, three for longitude), minutes and seconds. Degrees in, UTF-8 out.
std::string FormatLatitude(double latitudeDeg);
std::string FormatLongitude(double longitudeDeg);

// Kelvin in; degrees Celsius out, sign always shown, one decimal.
std::string FormatTemperature(double temperatureK);

// Pascals, six digits.
std::string FormatPressure(int pressurePa);

// A centre coordinate in pixels as its tenths rounded half to even, five digits.
std::string FormatCenterTenths(double coordinate);

// The latitude in degrees, or empty when refused: every degree, minute and second place must hold
// a digit, the sign place "+", "-" or a space, degrees at most 90, minutes and seconds below 60,
// and the whole not above 90. "-" gives a negative value.
std::optional<double> ParseLatitude(std::u16string_view text);

// As ParseLatitude with three degree places and 180 for 90.
std::optional<double> ParseLongitude(std::u16string_view text);

// The temperature in kelvin, or empty unless the text reads as a number of degrees Celsius
// strictly between -100 and 100.
std::optional<double> ParseTemperature(std::u16string_view text);

// The pressure in pascals, or empty unless the text reads as an integer strictly between 10000
// and 140000.
std::optional<int> ParsePressure(std::u16string_view text);

// A centre coordinate in pixels clamped to 0..bound, or empty when the text does not read as a
// number.
std::optional<double> ParseCenterCoordinate(std::u16string_view text, double bound);

}  // namespace corvane
