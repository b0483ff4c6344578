/*
 * Checks the conversion between stored values and the text of the masked boxes in the settings
 * window, in both directions. Formatting fills each place with zeros and rounds halves to even.
 * Parsing returns an empty optional for text that is incomplete or out of range, except that a
 * centre beyond its bound is clamped. Temperatures are kept in kelvin and shown in Celsius, and
 * centres are formatted as tenths without a decimal point. Angle cases go through Box and
 * ExpectAngles, so both angle parsers share one check.
 */
#include "app/core/settings_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {
namespace {

TEST(SettingsFields, SiteIsShownAsSignedDegreesMinutesSeconds) {
  struct Case {
    double valueDeg;
    const char* latitude;
    const char* longitude;
  };
  // Rounding happens on whole arcseconds before the split, so it carries: 12.99999 degrees is
  // 46799.964 seconds, rounds to 46800 and shows as 13°00’00”. Longitude differs only in its third
  // degree digit.
  const Case cases[] = {
      {0, "+00°00’00”", "+000°00’00”"},
      {-0.0001, "-00°00’00”", "-000°00’00”"},  // rounds to nothing but keeps its sign
      {12.99999, "+13°00’00”", "+013°00’00”"},
      {-33.869444444444447, "-33°52’10”", "-033°52’10”"},
      {90, "+90°00’00”", "+090°00’00”"},
      {0.5 / 3600, "+00°00’00”", "+000°00’00”"},  // half an arcsecond: to the even second
      {1.5 / 3600, "+00°00’02”", "+000°00’02”"},
      {2.5 / 3600, "+00°00’02”", "+000°00’02”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valueDeg);
    EXPECT_EQ(FormatLatitude(c.valueDeg), c.latitude);
    EXPECT_EQ(FormatLongitude(c.valueDeg), c.longitude);
  }
  EXPECT_EQ(FormatLongitude(180), "+180°00’00”");
  EXPECT_EQ(FormatLongitude(-71.091666666666669), "-071°05’30”");
}

TEST(SettingsFields, AtmosphereAndCenterFormats) {
  // 283.15 K less 273.15 is 10.0 °C.
  EXPECT_EQ(FormatTemperature(283.15), "+10.0");
  EXPECT_EQ(FormatTemperature(273.15), "+00.0");
  EXPECT_EQ(FormatTemperature(173.25), "-99.9");
  EXPECT_EQ(FormatTemperature(373.05), "+99.9");
  EXPECT_EQ(FormatPressure(101325), "101325");
  EXPECT_EQ(FormatPressure(10001), "010001");
  // 480.5 is 4805 tenths, filled up to five digits.
  EXPECT_EQ(FormatCenterTenths(480.5), "04805");
  EXPECT_EQ(FormatCenterTenths(0), "00000");
  EXPECT_EQ(FormatCenterTenths(1280), "12800");
  EXPECT_EQ(FormatCenterTenths(0.25), "00002");  // 2.5 tenths: to the even tenth
  EXPECT_EQ(FormatCenterTenths(0.75), "00008");
}

// The box text from a UTF-8 literal, so that a failing case names itself; the masks' characters
// all lie in the Basic Multilingual Plane.
std::u16string Box(std::string_view utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    // Plain char may be signed, so without the cast a lead byte above 0x7F could compare as
    // negative and be taken for ASCII.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    // Keeps the payload bits of the lead byte, and the loop below appends six bits per following
    // byte. The degree sign, C2 B0, gives 2, then 2 << 6 | 0x30 = 0xB0.
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    text += static_cast<char16_t>(code);
    i += length;
  }
  return text;
}

// An empty expected value means that the parser must refuse the text.
struct AngleCase {
  const char* text;
  std::optional<double> expected;
};

// The parser comes in as a function pointer. A failed ASSERT leaves this helper, so the remaining
// cases of that table are skipped.
void ExpectAngles(std::optional<double> (*parse)(std::u16string_view), std::span<const AngleCase> cases) {
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> parsed = parse(Box(c.text));
    // Compared before the values, so that neither optional is dereferenced while empty.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
      EXPECT_DOUBLE_EQ(*parsed, *c.expected);
    }
  }
}

TEST(SettingsFields, LatitudeChecks) {
  // The limit applies to the whole angle: 90°00’00” is accepted, one second more is not. Minutes
  // and seconds of 60 are refused and not carried over.
  const AngleCase cases[] = {
      {"+90°00’00”", 90.0},
      {"+90°00’01”", std::nullopt},
      {"+91°00’00”", std::nullopt},
      {"-90°00’00”", -90.0},
      {"-33°52’10”", -(33 + 52 / 60.0 + 10 / 3600.0)},
      {" 45°30’00”", 45.5},  // an unfilled sign place reads as a plus
      {"+45°59’59”", 45 + 59 / 60.0 + 59 / 3600.0},
      {"+45°60’00”", std::nullopt},
      {"+45°00’60”", std::nullopt},
      {"+ 5°00’00”", std::nullopt},  // an unfilled degree place: five or fifty?
      {"+5 °00’00”", std::nullopt},
      {"+  °00’00”", std::nullopt},
      {"+45°3 ’00”", std::nullopt},
      {"+45°30’0 ”", std::nullopt},
      {"445°00’00”", std::nullopt},  // a digit in the sign place: typed one place too far left
      {"+45°00’0", std::nullopt},  // shorter than the mask
      {"", std::nullopt},
  };
  ExpectAngles(ParseLatitude, cases);
}

TEST(SettingsFields, LongitudeChecks) {
  // A blank in the hundreds place is refused even though " 71" looks unambiguous; only the sign
  // place may stay unfilled.
  const AngleCase cases[] = {
      {"+180°00’00”", 180.0},
      {"+180°00’01”", std::nullopt},
      {"-180°00’00”", -180.0},
      {"+181°00’00”", std::nullopt},
      {"-071°05’30”", -(71 + 5 / 60.0 + 30 / 3600.0)},
      {"+ 71°05’30”", std::nullopt},
      {"+071°05’3", std::nullopt},  // shorter than the mask
  };
  ExpectAngles(ParseLongitude, cases);
}

TEST(SettingsFields, TemperatureIsCelsiusStrictlyWithinAHundred) {
  EXPECT_DOUBLE_EQ(*ParseTemperature(u"+99.9"), 373.05);
  EXPECT_DOUBLE_EQ(*ParseTemperature(u"-99.9"), 173.25);
  EXPECT_DOUBLE_EQ(*ParseTemperature(u"+10.0"), 283.15);
  EXPECT_DOUBLE_EQ(*ParseTemperature(u" 05.5"), 278.65);
  // In "100.0" and "-100." the digits do not fit the mask of sign, two digits, point and one
  // digit.
  for (const char* refused : {"     ", "+  . ", "1 0.0", "100.0", "-100."}) {
    EXPECT_FALSE(ParseTemperature(Box(refused)).has_value()) << refused;
  }
}

TEST(SettingsFields, PressureIsPascalsStrictlyWithinItsBounds) {
  EXPECT_EQ(ParsePressure(u"010001"), 10001);
  EXPECT_EQ(ParsePressure(u"139999"), 139999);
  EXPECT_EQ(ParsePressure(u"101325"), 101325);
  // Both bounds are themselves refused: 10001 and 139999 are the outermost values that pass.
  for (const char* refused : {"010000", "140000", "      ", "10 001"}) {
    EXPECT_FALSE(ParsePressure(Box(refused)).has_value()) << refused;
  }
}

TEST(SettingsFields, CenterIsClampedToItsBoundOrRefusedWhenItDoesNotRead) {
  EXPECT_EQ(ParseCenterCoordinate(u"0480.5", 960), 480.5);
  // The second argument is the largest value allowed, so 1000.0 becomes 960 instead of being
  // refused.
  EXPECT_EQ(ParseCenterCoordinate(u"1000.0", 960), 960.0);
  EXPECT_EQ(ParseCenterCoordinate(u"1300.0", 1280), 1280.0);
  EXPECT_EQ(ParseCenterCoordinate(u"0000.0", 960), 0.0);
  // A leading blank is accepted here, but a blank between digits and point, as in the next line,
  // is not.
  EXPECT_EQ(ParseCenterCoordinate(u" 480.5", 960), 480.5);
  EXPECT_FALSE(ParseCenterCoordinate(u"480 .5", 960).has_value());
  EXPECT_FALSE(ParseCenterCoordinate(u"    . ", 960).has_value());
}

}  // namespace
}  // namespace corvane
