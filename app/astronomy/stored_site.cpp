/*
 * Moves the site, the atmosphere and the rotation centre between the settings store and the shared
 * state. A read parses the stored text and puts a usable value into the state, clamped or
 * defaulted where needed. If a site or atmosphere value was missing or unparsable, the read then
 * calls the matching save, which writes the whole pair from the state. The order matters: both
 * fields of a pair must be set before its save runs. The saves swallow write errors, so the state
 * stays usable when the store is not.
 */
#include "app/astronomy/stored_site.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "app/core/checked_arithmetic.h"
#include "platform/culture.h"

namespace corvane {
namespace {

// Values equal to a bound are accepted, since ReadSiteParameters rejects only what lies strictly
// beyond it.
constexpr double kLowestTemperature = 173.24999999999997;  // 273.15 - 99.9
constexpr double kHighestTemperature = 373.04999999999995;  // 273.15 + 99.9
constexpr int kLowestPressure = 10000;
constexpr int kHighestPressure = 140000;
constexpr double kCenterRowLimit = kImageRows;
constexpr double kCenterColumnLimit = kImageColumns;

std::optional<double> ReadDecimal(SettingsStore& store, const char* name) {
  return ParseFiniteDouble(store.ReadString(SettingsKey::Application, name));
}

std::optional<std::int32_t> ReadInteger(SettingsStore& store, const char* name) {
  return ParseInteger(store.ReadString(SettingsKey::Application, name));
}

double ReadCenterCoordinate(SettingsStore& store, const char* name, double limit) {
  const std::optional<std::int32_t> tenths = ReadInteger(store, name);
  // Dividing by 10.0 keeps the tenth: 4805 gives 480.5. A stored 12000 gives 1200, which the row
  // limit cuts to 960, and a negative number gives 0.
  return tenths ? std::clamp(*tenths / 10.0, 0.0, limit) : 0.0;
}

}  // namespace

void ReadSiteParameters(SharedState& state, SettingsStore& store) {
  bool rewriteSite = false;
  const std::optional<double> latitude = ReadDecimal(store, "Latitude");
  if (latitude) {
    state.latitude = std::clamp(*latitude, -90.0, 90.0);
  } else {
    state.latitude = 0;
    rewriteSite = true;
  }
  const std::optional<double> longitude = ReadDecimal(store, "Longitude");
  if (longitude) {
    state.longitude = std::clamp(*longitude, -180.0, 180.0);
  } else {
    state.longitude = 0;
    rewriteSite = true;
  }
  // Saving waits until both fields are set; a save in the latitude branch would overwrite the
  // stored longitude with whatever the state held before. With latitude missing and longitude 200,
  // the store gets 0 and 180. If both parse, the clamped values stay in the state and the stored
  // text is left alone.
  if (rewriteSite) SaveLatitudeLongitude(state, store);

  bool rewriteAtmosphere = false;
  const std::optional<double> temperature = ReadDecimal(store, "Temperature");
  if (!temperature) {
    state.temperature = kDefaultTemperature;
    rewriteAtmosphere = true;
  } else if (*temperature < kLowestTemperature || *temperature > kHighestTemperature) {
    // No rewrite is asked for here, so a stored 400 stays in the store while the state uses the
    // default, unless the pressure below triggers the save of the pair.
    state.temperature = kDefaultTemperature;
  } else {
    state.temperature = *temperature;
  }
  const std::optional<std::int32_t> pressure = ReadInteger(store, "BarometricPressure");
  if (!pressure) {
    state.barometricPressure = kDefaultPressure;
    rewriteAtmosphere = true;
  } else if (*pressure < kLowestPressure || *pressure > kHighestPressure) {
    state.barometricPressure = kDefaultPressure;
  } else {
    state.barometricPressure = *pressure;
  }
  if (rewriteAtmosphere) SaveAtmosphere(state, store);
}

void SaveLatitudeLongitude(const SharedState& state, SettingsStore& store) {
  try {
    store.WriteChecked(SettingsKey::Application, "Latitude", FormatShortest(state.latitude));
    store.WriteChecked(SettingsKey::Application, "Longitude", FormatShortest(state.longitude));
  } catch (const std::exception&) {
    // The pair stays as far as it was written; the next save tries again.
  }
}

void SaveAtmosphere(const SharedState& state, SettingsStore& store) {
  try {
    store.WriteChecked(SettingsKey::Application, "BarometricPressure", std::to_string(state.barometricPressure));
    store.WriteChecked(SettingsKey::Application, "Temperature", FormatShortest(state.temperature));
  } catch (const std::exception&) {
    // As above.
  }
}

void ReadCameraCenter(SharedState& state, SettingsStore& store) {
  // The X value is a row and the Y value a column; with the limits swapped, columns beyond 960
  // could not be kept.
  state.centerX = ReadCenterCoordinate(store, "CenterX", kCenterRowLimit);
  state.centerY = ReadCenterCoordinate(store, "CenterY", kCenterColumnLimit);
}

void SaveCameraCenter(SharedState& state, SettingsStore& store, const Log& log) {
  // The state itself is clamped, so the caller sees the bounded centre too. Only the stored text
  // is rounded: 100.25 is written as 1002 and comes back as 100.2 at the next read, while the
  // state and the log keep 100.25.
  state.centerX = std::clamp(state.centerX, 0.0, kCenterRowLimit);
  state.centerY = std::clamp(state.centerY, 0.0, kCenterColumnLimit);
  try {
    store.WriteChecked(SettingsKey::Application, "CenterX",
                       std::to_string(RoundHalfEvenChecked<std::int32_t>(10 * state.centerX)));
    store.WriteChecked(SettingsKey::Application, "CenterY",
                       std::to_string(RoundHalfEvenChecked<std::int32_t>(10 * state.centerY)));
  } catch (const std::exception&) {
    // A failing write or a centre that is not a number leaves the stored centre as it was.
  }
  log.Write("Center: (" + FormatShortest(state.centerX) + "," + FormatShortest(state.centerY) + ").");
}

}  // namespace corvane
