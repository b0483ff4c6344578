#pragma once
// The stored site, atmosphere and rotation centre: read from the application settings key with
// their defaults and bounds, written back with the checked write.
//
//   value                field               stored text                   default   bounds
//   "Latitude"           latitude (deg)      decimal                       0         clamped to -90..90
//   "Longitude"          longitude (deg)     decimal                       0         clamped to -180..180
//   "Temperature"        temperature (K)     decimal                       283.15    273.15 -/+ 99.9, else default
//   "BarometricPressure" barometricPressure  integer (Pa)                  101325    10000..140000, else default
//   "CenterX"            centerX (row)       integer tenths of a pixel     0         clamped to 0..960
//   "CenterY"            centerY (column)    integer tenths of a pixel     0         clamped to 0..1280
//
// Decimals are read in the invariant float style with thousands separators (a comma is never the
// decimal point) and written as the shortest round-trip text; a text that reads as not-a-number or
// an infinity counts as unparsable, since such a site would poison every later computation.

#include "app/core/log.h"
#include "app/core/settings_store.h"
#include "app/core/shared_state.h"

namespace corvane {

// The atmosphere taken when none is stored, and what the settings window restores.
inline constexpr double kDefaultTemperature = 283.15;  // K
inline constexpr int kDefaultPressure = 101325;  // Pa

// Reads the four site and atmosphere values into the state. A missing or unparsable latitude or
// longitude takes 0 and rewrites the pair (SaveLatitudeLongitude, from the fields as they then
// stand). A missing or unparsable temperature takes 283.15 and marks the atmosphere pair for
// rewriting; one out of bounds takes 283.15 without a rewrite. A missing or unparsable pressure
// takes 101325 and always rewrites the pair; one out of bounds takes 101325. Never fails.
void ReadSiteParameters(SharedState& state, SettingsStore& store);

// Writes "Latitude", then "Longitude", from the state. A failing write ends the save silently.
void SaveLatitudeLongitude(const SharedState& state, SettingsStore& store);

// Writes "BarometricPressure", then "Temperature", from the state. A failing write ends the save
// silently.
void SaveAtmosphere(const SharedState& state, SettingsStore& store);

// Reads "CenterX" and "CenterY" (integer tenths of a pixel) into centerX and centerY, clamped;
// missing or unparsable gives 0.
void ReadCameraCenter(SharedState& state, SettingsStore& store);

// Clamps centerX and centerY in the state, writes their tenths rounded half to even ("CenterX",
// then "CenterY") and logs "Center: (row,column)." in any case. A failing write, or a centre that is
// not a number, ends the writes silently.
void SaveCameraCenter(SharedState& state, SettingsStore& store, const Log& log);

}  // namespace corvane
