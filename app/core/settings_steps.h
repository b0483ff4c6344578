#pragma once
// What the settings window's handlers do to the shared state and the stored settings, one step
// per handler. The window reads the boxes, calls the step and shows the outcome.

#include <string>
#include <string_view>

#include "app/core/program_context.h"
#include "app/core/shared_state.h"

namespace corvane {

// The site and atmosphere boxes as typed (see settings_fields.h).
struct SiteEntry {
  std::u16string latitude;
  std::u16string longitude;
  std::u16string temperature;
  std::u16string pressure;
};

struct SiteEntryOutcome {
  bool latitudeRefused = false;  // "Invalid latitude!" is due
  bool longitudeRefused = false;  // "Invalid longitude!" is due
};

// Takes each value that passes its check and keeps the others (a refused temperature or pressure
// silently); then stores the site pair and the atmosphere pair, also when unchanged, and computes
// the pole targets.
SiteEntryOutcome ConfirmSiteAndAtmosphere(SharedState& state, const ProgramContext& program, const SiteEntry& entry);

// 283.15 K and 101325 Pa, stored; the pole targets computed again.
void RestoreDefaultAtmosphere(SharedState& state, const ProgramContext& program);

// Takes the typed centre (row, column in pixels, clamped to the image) and stores it; a centre
// other than 0, 0 is then known, as if three positions had been confirmed, and the main window's
// captions are refreshed. False, with nothing changed, when either box does not read as a number:
// the stored centre is kept rather than replaced by a guess.
bool ConfirmCenter(SharedState& state, const ProgramContext& program, std::u16string_view rowText,
                   std::u16string_view columnText);

// Forgets the centre and the confirmed positions, and stores 0, 0.
void ClearCenter(SharedState& state, const ProgramContext& program);

// The RAW preview box: not stored.
void SetRawPreview(SharedState& state, bool ticked);

// The automatic confirmation of position 2, stored as "AutoConfirm" "1" or "0". A store that
// fails leaves the choice for this run only.
void SetAutoConfirm(SharedState& state, const ProgramContext& program, bool ticked);

// The capture run turns its next frame into the dark frame.
void RequestDarkFrame(SharedState& state);

// The capture run tries to load "DarkFrame.bin" again.
void RequestDarkFrameLoad(SharedState& state);

}  // namespace corvane
