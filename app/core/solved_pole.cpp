/*
 * Turns one plate-solve result into stored settings, markers on the frame and a hint text.
 * HandleSolvedPole is the entry: a solved frame is compared with the pole kept in
 * SolvedPoleMemory, and only a stable one is stored, marked and used to offer a confirmation. The
 * entry then measures the pole against the rotation centre and either switches to the magnified
 * view or finishes the ordinary view with its guidance. The confirm button's enabled state carries
 * the offer from the first half to the second.
 */
#include "app/core/solved_pole.h"

#include <string>

#include "app/analysis/rotation_center.h"
#include "app/analysis/solve_path.h"
#include "app/core/checked_arithmetic.h"
#include "app/core/confirmation_offer.h"
#include "app/core/frame_display.h"
#include "app/core/guidance_overlay.h"
#include "app/core/guidance_texts.h"
#include "app/core/magnified_view.h"
#include "app/core/pole_marker.h"
#include "app/core/position_confirmation.h"
#include "platform/culture.h"

namespace corvane {
namespace {

constexpr double kStableDistanceSquared = 1;  // pixels squared
constexpr double kMagnifiedDistanceSquared = 400;  // within 20 pixels of the centre

void StoreStablePole(SettingsStore& settings, double poleRow, double poleColumn) {
  // Keeps a tenth of a pixel in an integer setting: row 512.34 becomes 5123.4 and is written as
  // "5123".
  settings.WriteChecked(SettingsKey::Application, "CurrentX", std::to_string(RoundHalfEvenChecked<int>(poleRow * 10)));
  settings.WriteChecked(SettingsKey::Application, "CurrentY",
                        std::to_string(RoundHalfEvenChecked<int>(poleColumn * 10)));
}

// With one position confirmed the centre is first estimated from this frame.
void OfferConfirmation(SharedState& state, const ProgramContext& program, MainWindowView& view) {
  // Comes before the offer is chosen, so that the choice is made on state that already holds this
  // frame's estimate.
  if (state.confirmedCount == 1) EstimateRotationCenter(state);
  const ConfirmationOffer offer = OfferAfterStableFrame(state);
  if (offer == ConfirmationOffer::AutoConfirm) {
    ConfirmPosition2(state, program, view);
  } else {
    view.SetConfirmPositionEnabled(offer == ConfirmationOffer::Enable);
  }
}

// The text of a solved frame before its guidance, drawing the marker of a stable one.
std::string HandleSolvedFrame(SharedState& state, const ProgramContext& program, MainWindowView& view,
                              SolvedPoleMemory& memory, double poleRow, double poleColumn) {
  program.log.Write("PlateSolved: true, Pole:(" + FormatShortest(poleRow) + "," + FormatShortest(poleColumn) + ")");
  const double rowStep = poleRow - memory.previousRow;
  const double columnStep = poleColumn - memory.previousColumn;
  // Replaced by stable and unstable solved frames alike, so a drifting pole is measured against
  // its latest place. An unsolved frame leaves the memory alone.
  memory.previousRow = poleRow;
  memory.previousColumn = poleColumn;
  const std::string starCount = std::to_string(state.starCount);
  // Steps of 0.6 and 0.6 give 0.72, which is stable; steps of 2 and 1 give 5, which is not.
  // Through the negation a NaN also counts as unstable.
  if (!(rowStep * rowStep + columnStep * columnStep < kStableDistanceSquared)) {
    return StarsDetectedText(program.language, starCount);
  }

  StoreStablePole(program.settings, poleRow, poleColumn);
  const bool inside = DrawPoleMarker(state.workImage, poleRow, poleColumn).borderCode == 0;
  OfferConfirmation(state, program, view);
  return inside ? PoleDiscText(program.language, starCount) : PoleArrowText(program.language, starCount);
}

void HandleUnsolvedFrame(const SharedState& state, const ProgramContext& program, MainWindowView& view) {
  program.log.Write("PlateSolved: false");
  // Too few or too many stars: the capture run's message stays.
  if (state.starCount >= kMinFrameStars && state.starCount <= kMaxFrameStars) {
    view.SetHintText(SolveFailedText(program.language, std::to_string(state.starCount)));
  }
  view.SetConfirmPositionEnabled(false);
}

}  // namespace

double HandleSolvedPole(SharedState& state, const ProgramContext& program, MainWindowView& view,
                        SolvedPoleMemory& memory, bool solved, double poleRow, double poleColumn) {
  std::string text;
  if (solved) {
    text = HandleSolvedFrame(state, program, view, memory, poleRow, poleColumn);
  } else {
    HandleUnsolvedFrame(state, program, view);
  }

  // Must follow HandleSolvedFrame, which may confirm a position and so change the centre.
  const double rowOffset = state.centerX - poleRow;
  const double columnOffset = state.centerY - poleColumn;
  const double distanceSquared = rowOffset * rowOffset + columnOffset * columnOffset;
  // Only a solved pole measured against a known centre can be aligned.
  const double frameDistance = solved && state.centerKnown ? distanceSquared : kNotAlignedDistance;

  // Offsets of 12 and 9 give 225 and magnify; 16 and 12 give 400 and do not. The early return
  // drops the text built so far and skips mask, rubber band and crosshair.
  if (solved && state.centerKnown && distanceSquared < kMagnifiedDistanceSquared) {
    view.SetHintText(distanceSquared < kAlignedBelowSquared ? AlignmentCompletedText(program.language)
                                                            : ZoomModeText(program.language));
    DrawMagnifiedView(state, poleRow, poleColumn);
    return frameDistance;
  }

  DrawIgnoreMask(state);
  DrawRubberBand(state);
  if (state.centerKnown) {
    if (solved) text += AdjustKnobsText(program.language);
    DrawCrosshair(state);
  } else if (solved) {
    // OfferConfirmation has just set this button on a stable frame; on an unstable one it still
    // shows an earlier decision. With one position confirmed the text names position 2.
    text += view.ConfirmPositionEnabled()
                ? ConfirmPositionNowText(program.language, CheckedAdd(state.confirmedCount, 1))
                : SlewFurtherText(program.language);
  }
  if (solved) view.SetHintText(text);
  return frameDistance;
}

}  // namespace corvane
