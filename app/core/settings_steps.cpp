/*
 * Applies each settings action to the shared state first and then, where the setting is kept,
 * passes it to the store. Changes to the site or the atmosphere end by computing the pole targets,
 * which therefore see the new values. Work for the capture run is only flagged here, and the
 * caption flag leaves the redrawing to the main window.
 */
#include "app/core/settings_steps.h"

#include <exception>

#include "app/astronomy/pole_targets.h"
#include "app/astronomy/stored_site.h"
#include "app/core/settings_fields.h"

namespace corvane {

SiteEntryOutcome ConfirmSiteAndAtmosphere(SharedState& state, const ProgramContext& program, const SiteEntry& entry) {
  SiteEntryOutcome outcome;
  // Each box is judged alone, so a refused latitude keeps its old value while a valid longitude
  // beside it is still taken.
  if (const auto latitude = ParseLatitude(entry.latitude)) {
    state.latitude = *latitude;
  } else {
    outcome.latitudeRefused = true;
  }
  if (const auto longitude = ParseLongitude(entry.longitude)) {
    state.longitude = *longitude;
  } else {
    outcome.longitudeRefused = true;
  }
  if (const auto temperature = ParseTemperature(entry.temperature)) state.temperature = *temperature;
  if (const auto pressure = ParsePressure(entry.pressure)) state.barometricPressure = *pressure;

  // The saving steps take their values from the state, so they must follow the assignments above.
  SaveLatitudeLongitude(state, program.settings);
  SaveAtmosphere(state, program.settings);
  ComputePoleTargets(state, program.log);
  return outcome;
}

void RestoreDefaultAtmosphere(SharedState& state, const ProgramContext& program) {
  state.temperature = kDefaultTemperature;
  state.barometricPressure = kDefaultPressure;
  SaveAtmosphere(state, program.settings);
  ComputePoleTargets(state, program.log);
}

bool ConfirmCenter(SharedState& state, const ProgramContext& program, std::u16string_view rowText,
                   std::u16string_view columnText) {
  // Each coordinate has its own bound: 1000.0 typed in both boxes gives row 960 and column 1000.
  const auto row = ParseCenterCoordinate(rowText, kImageRows);
  const auto column = ParseCenterCoordinate(columnText, kImageColumns);
  // Both boxes are parsed before either field is written, so one bad box cannot leave a new row
  // paired with an old column.
  if (!row || !column) return false;
  state.centerX = *row;
  state.centerY = *column;
  SaveCameraCenter(state, program.settings, program.log);
  // A centre typed as 0, 0 is stored so, but says nothing about whether one is known.
  if (state.centerX != 0 || state.centerY != 0) {
    state.centerKnown = true;
    state.confirmedCount = kConfirmedPositions;
  }
  state.captionsDirty = true;
  return true;
}

void ClearCenter(SharedState& state, const ProgramContext& program) {
  state.confirmedPoleX.fill(0);
  state.confirmedPoleY.fill(0);
  // Zeroed before the save, which writes the centre held in the state.
  state.centerX = 0;
  state.centerY = 0;
  SaveCameraCenter(state, program.settings, program.log);
  state.centerKnown = false;
  state.confirmedCount = 0;
  state.captionsDirty = true;
}

void SetRawPreview(SharedState& state, bool ticked) {
  state.rawPreview = ticked;
  state.captionsDirty = true;
}

void SetAutoConfirm(SharedState& state, const ProgramContext& program, bool ticked) {
  state.autoConfirm = ticked;
  // The flag is already set at this point, so an exception from the write cannot undo it.
  try {
    program.settings.WriteChecked(SettingsKey::Application, "AutoConfirm", ticked ? "1" : "0");
  } catch (const std::exception&) {
    // The tick still holds for this run; a handler must not end the program over it.
  }
  state.captionsDirty = true;
}

void RequestDarkFrame(SharedState& state) {
  state.darkFrameRequested = true;
  state.captionsDirty = true;
}

void RequestDarkFrameLoad(SharedState& state) {
  state.darkFrameLoadRequested = true;
  // Cleared so that an earlier attempt does not count against this new request.
  state.darkFrameLoadTried = false;
}

}  // namespace corvane
