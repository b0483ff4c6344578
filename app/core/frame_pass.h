#pragma once
// The decisions of one pass of the capture run's frame loop, apart from the camera and the
// window so that each can be tested alone: the status line, the set-up sequence, the star-count
// hints, the retry series, and the hints the run shows. Texts are UTF-8; language 1 is Chinese,
// every other language English unless a function says otherwise.

#include <cstdint>
#include <optional>
#include <string>

#include "app/analysis/solve_path.h"
#include "app/camera/camera_capture.h"

namespace corvane {

// --- Status line (first step of a pass, from the state the previous pass left) ---------------

struct StatusInputs {
  int frameCount = 0;  // frames received before this pass
  double previousBackground = 0;  // mean brightness of the last processed frame
  bool darkFramePresent = false;
  double latitude = 0;  // degrees
  double longitude = 0;
  bool rawPreview = false;
};

struct StatusLine {
  std::string status;  // labelStatus
  std::optional<std::string> hint;  // textBoxHint; empty when it keeps its text ("" empties it)
  bool blinking = false;  // shown by BlinkVisible, else always visible
  std::optional<bool> readiness;  // the next frame may take the solve path; empty keeps it
};

// The first row of the readiness table that applies: initializing, background too bright, no
// dark frame, site unset, RAW preview, else plate solving. Empty for a language other than 0 or 1,
// where nothing changes.
std::optional<StatusLine> DecideStatusLine(const StatusInputs& inputs, int language);

// Whether a blinking status shows at this elapsed time of the session clock (100-ns ticks):
// visible for the first 0.4 s of every 0.8 s.
bool BlinkVisible(std::int64_t sessionTicks);

// --- Set-up sequence (after each frame is copied) ---------------------------------------------

inline constexpr std::int64_t kSetupStepTicks = 3'000'000;  // 0.3 s: a stage is due after more than this

struct SetupAction {
  bool due = false;  // nothing else applies when false
  CaptureProperty property = CaptureProperty::Exposure;
  double value = 0;
  bool errorEndsRun = false;  // stage 0's exposure toggles; later settings ignore their errors
  bool stopsClock = false;  // the last setting stops the set-up clock, the others restart it
  bool enablesExposureChoice = false;
  int nextStage = 0;
  int toggleCount = 0;  // the toggle count after this step
};

// The camera's exposure, a base-2 logarithm of seconds, of an entry of the exposure list (0..12).
double CameraExposureOfIndex(int exposureIndex);

// The stage once a frame has been received: stage 0 toggles the exposure during the first four
// frames only, so the fifth frame moves it to stage 1.
int SetupStageAfterFrame(int stage, int frameCount);

// The step of the set-up sequence for this pass.
//   stage          0..4, state.setupStage after the frame count moved it
//   setupTicks     elapsed time of the set-up clock, 100-ns ticks
//   toggleCount    exposure toggles made so far in stage 0
//   exposureIndex  0..12; the camera value is exposureIndex - 13 (base-2 logarithm of seconds)
// Stage 0 toggles the exposure between -3 (odd toggle count) and -2 (even); 1 applies the user's
// exposure; 2 sets the gain to 320; 3 to 480 and opens the exposure choice; 4 does nothing.
SetupAction DecideSetupStep(int stage, std::int64_t setupTicks, int toggleCount, int exposureIndex);

// --- Star-count hints (solve path) ------------------------------------------------------------

// The hint for a frame with too few or too many stars, for textBoxHint; empty for the outcomes
// that reach the plate solve. count is the stars kept (0..3 when too few).
std::optional<std::string> StarCountHint(StarCountOutcome outcome, int count, int language);

// --- Retry series -----------------------------------------------------------------------------

// The most runs one click starts, whatever ended them: a series in which the retry count does not
// rise (the camera stops being found, its size settings keep failing) ends here too.
inline constexpr int kMaxRunsPerClick = 10;

// Whether the click handler starts another run after a failed one: the retry count is 1..9 and
// fewer than kMaxRunsPerClick runs were made. When false the failure is shown to the user.
bool RetryFollows(int retryCount, int runsInSeries);

// --- Hints shown by the run -------------------------------------------------------------------

struct HintMessage {
  std::string title;
  std::string text;
};

HintMessage CameraFailedToConnectHint(int language);
HintMessage CameraDisconnectedHint(int language);

}  // namespace corvane
