/*
 * Builds the program's single state object on the heap: the clock first, then the zeroed buffers,
 * then the astronomical tables. The buffer sizes come from the constants in the header, and the
 * caller receives sole ownership.
 */
#include "app/core/shared_state.h"

#include <chrono>

#include "app/astronomy/tables.h"

namespace corvane {

std::int64_t SystemUtcTicks() {
  // Ticks from 0001-01-01 to the Unix epoch.
  constexpr std::int64_t unixEpochTicks = 621355968000000000;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The cast changes the clock's own unit to ten-millionths of a second and drops anything finer.
  // One second after the Unix epoch gives 621355968010000000.
  return unixEpochTicks +
         std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
}

std::unique_ptr<SharedState> InitializeSharedState() {
  // Value-initialised, so fields without a buffer start from the defaults in their declarations.
  auto state = std::make_unique<SharedState>();
  SharedState& s = *state;
  s.utcClock = SystemUtcTicks;

  // 1. The buffers, zero-filled, in the order of the state's declaration.
  s.frameBuffer.assign(kImagePixels, 0);
  s.darkFrame.assign(kImagePixels, 0);
  s.matchedStarSlots.assign(kMatchedSlotCapacity, 0);
  s.starLabels.assign(kLabelListCapacity, 0);
  s.labelPixelCounts.assign(kLabelListCapacity, 0);
  s.starPixelCounts.assign(kLabelListCapacity, 0);
  // The two queue arrays run in parallel, row and column of one entry at the same index, with room
  // for every pixel once.
  s.floodQueueRows.assign(kImagePixels, 0);
  s.floodQueueColumns.assign(kImagePixels, 0);
  s.workImage.assign(kImagePixels, 0);
  s.detectionImage.assign(kImagePixels, 0);
  s.labelImage.assign(kImagePixels, 0);
  s.ignoreMask.assign(kImagePixels, 0);
  s.saturationMask.assign(kImagePixels, 0);
  s.labelRowSums.assign(kStarListCapacity, 0.0);
  s.labelColumnSums.assign(kStarListCapacity, 0.0);
  s.starRows.assign(kStarListCapacity, 0.0);
  s.starColumns.assign(kStarListCapacity, 0.0);
  s.labelFlux.assign(kStarListCapacity, 0.0);
  s.starFlux.assign(kStarListCapacity, 0.0);

  // 2-3. The polynomials, the nutation series and the two catalogues.
  FillAstronomicalTables(s);
  return state;
}

}  // namespace corvane
