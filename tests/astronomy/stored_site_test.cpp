/*
 * Exercises how the observing site, the atmosphere and the camera center are read from and saved
 * to the settings, using a fake store that records writes and can be told to fail some. Each table
 * case seeds a fresh store, runs one operation on a fresh state, then compares both the values in
 * memory and the exact sequence of writes. Latitude with longitude, and pressure with temperature,
 * act as pairs: a missing or unparsable member makes the read write both back. Values that parse
 * but lie out of bounds cause no write by themselves.
 */
#include "app/astronomy/stored_site.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_settings_store.h"
#include "tests/support/temporary_log.h"

namespace corvane {
namespace {

using Values = std::map<std::string, std::string>;
using Writes = std::vector<std::pair<std::string, std::string>>;

// Seeding through Set must not show up in writes(), because cases that expect no rewrite compare
// against an empty list.
void Store(FakeSettingsStore& store, const Values& values) {
  for (const auto& [name, text] : values) store.Set(SettingsKey::Application, name, text);
}

// Keeps the order of the writes, so the comparisons also fix which value of a pair is saved first.
// The key is checked here because the returned pairs leave it out.
Writes WritesOf(const FakeSettingsStore& store) {
  Writes writes;
  for (const auto& write : store.writes()) {
    EXPECT_EQ(write.key, SettingsKey::Application) << write.name;
    writes.emplace_back(write.name, write.text);
  }
  return writes;
}

const Values kGoodSite = {
    {"Latitude", "47.25"}, {"Longitude", "8.5"}, {"Temperature", "270.15"}, {"BarometricPressure", "95000"}};

// Takes the base by value, so the shared site stays intact. The marker "<missing>" removes an
// entry, which lets a case tell an absent value from one whose text cannot be parsed.
Values With(Values values, const Values& changes) {
  for (const auto& [name, text] : changes) {
    if (text == "<missing>") {
      values.erase(name);
    } else {
      values[name] = text;
    }
  }
  return values;
}

TEST(ReadSiteParameters, DefaultsBoundsAndRewrites) {
  struct Case {
    const char* name;
    Values stored;
    double latitude, longitude, temperature;
    // Pressure is a whole number of pascals, which is why the text "95000.5" counts as unparsable
    // instead of being rounded.
    int pressure;
    Writes writes;
  };
  // The two pairs treat bounds differently. Latitude and longitude are clamped: "-1,000.5" reads
  // as -1000.5 and becomes -180. An out-of-bounds temperature or pressure is replaced by its
  // default: 400 becomes 283.15, not the nearest limit. When a pair is rewritten, the values in
  // memory are what gets stored, so longitude 200 beside an unparsable latitude is saved as 180,
  // and pressure 5000 beside a missing temperature as 101325.
  const Case cases[] = {
      {"all stored", kGoodSite, 47.25, 8.5, 270.15, 95000, {}},
      {"latitude 95 is clamped and stays stored", With(kGoodSite, {{"Latitude", "95"}}), 90, 8.5, 270.15, 95000, {}},
      {"a comma groups thousands",
       With(kGoodSite, {{"Latitude", "1,5"}, {"Longitude", "-1,000.5"}}),
       15,
       -180,
       270.15,
       95000,
       {}},
      {"unparsable latitude, longitude 200",
       With(kGoodSite, {{"Latitude", "north"}, {"Longitude", "200"}}),
       0,
       180,
       270.15,
       95000,
       {{"Latitude", "0"}, {"Longitude", "180"}}},
      {"missing longitude keeps the parsed latitude",
       With(kGoodSite, {{"Longitude", "<missing>"}}),
       47.25,
       0,
       270.15,
       95000,
       {{"Latitude", "47.25"}, {"Longitude", "0"}}},
      {"not-a-number and infinity are unparsable",
       With(kGoodSite, {{"Latitude", "NaN"}, {"Longitude", "Infinity"}}),
       0,
       0,
       270.15,
       95000,
       {{"Latitude", "0"}, {"Longitude", "0"}}},
      {"infinite temperature is unparsable",
       With(kGoodSite, {{"Temperature", "-Infinity"}}),
       47.25,
       8.5,
       283.15,
       95000,
       {{"BarometricPressure", "95000"}, {"Temperature", "283.15"}}},
      {"missing pressure rewrites both",
       With(kGoodSite, {{"BarometricPressure", "<missing>"}}),
       47.25,
       8.5,
       270.15,
       101325,
       {{"BarometricPressure", "101325"}, {"Temperature", "270.15"}}},
      {"pressure with a decimal point is unparsable",
       With(kGoodSite, {{"BarometricPressure", "95000.5"}}),
       47.25,
       8.5,
       270.15,
       101325,
       {{"BarometricPressure", "101325"}, {"Temperature", "270.15"}}},
      {"out-of-bounds atmosphere takes defaults silently",
       With(kGoodSite, {{"Temperature", "400"}, {"BarometricPressure", "9999"}}),
       47.25,
       8.5,
       283.15,
       101325,
       {}},
      {"bounds are inclusive",
       With(kGoodSite, {{"Temperature", "173.24999999999997"}, {"BarometricPressure", "140000"}}),
       47.25,
       8.5,
       173.24999999999997,
       140000,
       {}},
      {"missing temperature, pressure out of bounds",
       With(kGoodSite, {{"Temperature", "<missing>"}, {"BarometricPressure", "5000"}}),
       47.25,
       8.5,
       283.15,
       101325,
       {{"BarometricPressure", "101325"}, {"Temperature", "283.15"}}},
      {"unparsable temperature keeps a good pressure",
       With(kGoodSite, {{"Temperature", "warm"}}),
       47.25,
       8.5,
       283.15,
       95000,
       {{"BarometricPressure", "95000"}, {"Temperature", "283.15"}}},
      {"nothing stored",
       {},
       0,
       0,
       283.15,
       101325,
       {{"Latitude", "0"}, {"Longitude", "0"}, {"BarometricPressure", "101325"}, {"Temperature", "283.15"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSettingsStore store;
    Store(store, c.stored);
    auto state = InitializeSharedState();
    ReadSiteParameters(*state, store);
    EXPECT_EQ(state->latitude, c.latitude);
    EXPECT_EQ(state->longitude, c.longitude);
    EXPECT_EQ(state->temperature, c.temperature);
    EXPECT_EQ(state->barometricPressure, c.pressure);
    // An empty expected list matters as much as a filled one: a clamped latitude of 95 has to
    // remain in the store as the user's text.
    EXPECT_EQ(WritesOf(store), c.writes);
  }
}

TEST(SaveSiteAndAtmosphere, AFailingWriteEndsTheSaveSilently) {
  auto state = InitializeSharedState();
  state->latitude = -33.5;
  state->longitude = 0.1;
  state->temperature = 300.5;
  state->barometricPressure = 99000;

  // The healthy store shows that the same state yields all four writes, so the empty list further
  // down can only come from the failures.
  FakeSettingsStore healthy;
  SaveLatitudeLongitude(*state, healthy);
  SaveAtmosphere(*state, healthy);
  EXPECT_EQ(
      WritesOf(healthy),
      (Writes{{"Latitude", "-33.5"}, {"Longitude", "0.1"}, {"BarometricPressure", "99000"}, {"Temperature", "300.5"}}));

  FakeSettingsStore failing;
  // Each failing name is the first write of its pair. The second must then be skipped too, and no
  // exception may reach the caller.
  failing.FailWritesOf("Latitude");
  failing.FailWritesOf("BarometricPressure");
  EXPECT_NO_THROW(SaveLatitudeLongitude(*state, failing));
  EXPECT_NO_THROW(SaveAtmosphere(*state, failing));
  EXPECT_EQ(WritesOf(failing), Writes{});
}

TEST(ReadCameraCenter, TenthsOfAPixelClampedToTheImage) {
  struct Case {
    const char* name;
    Values stored;
    double row, column;
  };
  // Stored integers are tenths of a pixel, with CenterX for the row (0 to 960) and CenterY for the
  // column (0 to 1280). So 12345 means 1234.5, which is cut to 960 as a row but fits as a column,
  // and 12801 means 1280.1, cut to 1280. Text with a decimal point or a number beyond 32 bits
  // gives 0, not a limit.
  const Case cases[] = {
      {"inside", {{"CenterX", "4805"}, {"CenterY", "6401"}}, 480.5, 640.1},
      {"12345 is beyond both edges of the rows", {{"CenterX", "12345"}, {"CenterY", "12345"}}, 960, 1234.5},
      {"negative", {{"CenterX", "-5"}, {"CenterY", "-12800"}}, 0, 0},
      {"unparsable or missing", {{"CenterX", "480.5"}}, 0, 0},
      {"beyond 32 bits", {{"CenterX", "99999999999"}, {"CenterY", "12801"}}, 0, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSettingsStore store;
    Store(store, c.stored);
    auto state = InitializeSharedState();
    // Starting from 77 proves that a 0 was assigned by the read and is not left over from
    // initialization.
    state->centerX = state->centerY = 77;
    ReadCameraCenter(*state, store);
    EXPECT_EQ(state->centerX, c.row);
    EXPECT_EQ(state->centerY, c.column);
    EXPECT_EQ(WritesOf(store), Writes{});
  }
}

TEST(SaveCameraCenter, WritesRoundedTenthsAndLogsInAnyCase) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double row, column;
    const char* failingName;
    double clampedRow, clampedColumn;
    Writes writes;
    const char* logLine;
  };
  // The first case multiplies to exact ties: 4802.5 goes down to 4802 and 1007.5 up to 1008, the
  // even neighbor each time. Only the stored text is rounded; memory and the log keep 480.25 and
  // 100.75. In the not-a-number case the valid column 5 is not written either.
  const Case cases[] = {
      {"ties round to even",
       480.25,
       100.75,
       nullptr,
       480.25,
       100.75,
       {{"CenterX", "4802"}, {"CenterY", "1008"}},
       "Center: (480.25,100.75)."},
      {"clamped in memory first",
       1000,
       -3,
       nullptr,
       960,
       0,
       {{"CenterX", "9600"}, {"CenterY", "0"}},
       "Center: (960,0)."},
      {"not a number writes nothing", nan, 5, nullptr, nan, 5, {}, "Center: (NaN,5)."},
      {"a failed row write skips the column", 1, 2, "CenterX", 1, 2, {}, "Center: (1,2)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSettingsStore store;
    if (c.failingName) store.FailWritesOf(c.failingName);
    TemporaryLog log;
    auto state = InitializeSharedState();
    state->centerX = c.row;
    state->centerY = c.column;
    EXPECT_NO_THROW(SaveCameraCenter(*state, store, log.log()));
    // NaN compares unequal to itself, so EXPECT_EQ could not confirm that it was left in place.
    if (std::isnan(c.clampedRow)) {
      EXPECT_TRUE(std::isnan(state->centerX));
    } else {
      EXPECT_EQ(state->centerX, c.clampedRow);
    }
    EXPECT_EQ(state->centerY, c.clampedColumn);
    EXPECT_EQ(WritesOf(store), c.writes);
    // Exactly one line is expected, holding the clamped values, even when a write failed or none
    // was attempted.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logLine});
  }
}

}  // namespace
}  // namespace corvane
