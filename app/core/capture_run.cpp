/*
 * Drives the camera from a connect click to the end of its last run. Each run sets up a capture
 * and then makes passes while the connected flag holds; a pass shows the status, waits with events
 * processed, reads one frame, advances the exposure set-up and hands the frame to the preview or
 * the solver. Handlers that fire inside the waits end a run by clearing that flag, so it is tested
 * again after waiting. Failures reach RunCamera as exceptions; it resets the state, and the retry
 * count decides whether another run follows.
 */
#include "app/core/capture_run.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/analysis/smoothing.h"
#include "app/core/checked_arithmetic.h"
#include "app/core/dark_frame.h"
#include "app/core/frame_display.h"
#include "app/core/message_wait.h"
#include "platform/culture.h"
#include "platform/process.h"

namespace corvane {
namespace {

// Why a run ended early; caught at the end of the run, neither shown nor logged.
class CaptureRunFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kEnumeratorWaitMs = 2000;
constexpr int kOpeningWaitMs = 200;
constexpr int kPassWaitMs = 1;
// Two to the power -13 is about 0.12 ms, the short end of the range the capture interface names.
constexpr double kInitialExposure = -13;
// The camera declares a 640-wide two-byte format whose buffer holds the 1280-wide mosaic.
constexpr int kCameraFormatWidth = 640;

// Sets a property whose refusal or failure ends the run with the given text.
void SetOrFail(CameraCapture& capture, CaptureProperty property, double value, const char* failure) {
  // Stays false when Set throws, so a refusal and an exception end the run with the same text.
  bool accepted = false;
  try {
    accepted = capture.Set(property, value);
  } catch (const std::exception&) {
  }
  if (!accepted) throw CaptureRunFailure(failure);
}

// Sets a property whose refusal or failure does not matter.
bool SetIgnoringErrors(CameraCapture& capture, CaptureProperty property, double value) {
  try {
    return capture.Set(property, value);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The set-up clock is built from timing_ rather than the parameter, which has been moved from by
// then. This relies on timing_ being declared before setupClock_ in the class, because members are
// initialised in declaration order.
CaptureRun::CaptureRun(SharedState& state, const ProgramContext& program, MainWindowView& view,
                       CameraCaptureFactory cameraFactory, CaptureRunTiming timing)
    : state_(state),
      program_(program),
      view_(view),
      cameraFactory_(std::move(cameraFactory)),
      timing_(std::move(timing)),
      setupClock_(timing_.clock) {}

CaptureRun::~CaptureRun() = default;

void CaptureRun::DelayWhile(bool flag, int milliseconds) {
  if (timing_.delayWhile) {
    timing_.delayWhile(flag, milliseconds);
  } else {
    // The qualifier reaches the free function; the plain name would find this two-argument member
    // instead.
    corvane::DelayWhile(flag, milliseconds, [this] { view_.ProcessPendingEvents(); });
  }
}

void CaptureRun::ShowHint(const HintMessage& hint) { view_.ShowHintDialog(hint.title, hint.text); }

void CaptureRun::buttonConnect_Click() {
  program_.log.Write("Connect to Vexoro");
  runsInSeries_ = 0;
  // The first run needs no condition. A run that ends normally leaves the retry count at 0 through
  // the reset, so the series goes on only after a failure that kept its count.
  do {
    RunCamera();
  } while (AnotherRunFollows());
}

int CaptureRun::GetCameraIndex() {
  try {
    platform::ChildProcess enumerator = platform::ChildProcess::Start(program_.cameraEnumeratorPath, {"Vexoro"});
    // The flag is evaluated once, before the wait: an enumerator that ends after 300 ms still
    // costs the full 2000.
    DelayWhile(!enumerator.HasExited(), kEnumeratorWaitMs);
    // The exit code is the device index, so 0 is a valid camera. An enumerator that is still
    // running, exits with a negative code or cannot be started gives -1.
    if (enumerator.HasExited() && enumerator.ExitCode() >= 0) return enumerator.ExitCode();
  } catch (const std::exception&) {
  }
  return -1;
}

void CaptureRun::RunCamera() {
  // Counted before the set-up, so runs that fail there use up the click's allowance too.
  runsInSeries_ = CheckedAdd(runsInSeries_, 1);
  try {
    SetUpRun();
    while (state_.connected) RunPass();
    ReturnEverythingToBeginning();
    frame_ = CameraFrame{};
  } catch (...) {
    EndAfterFailure();
  }
}

void CaptureRun::SetUpRun() {
  state_.sessionClock.Restart();
  frame_ = CameraFrame{};
  const int index = GetCameraIndex();
  if (index < 0) throw CaptureRunFailure("Vexoro camera not found");
  // The capture of the last run, closed, is kept until here.
  if (!cameraFactory_) throw CaptureRunFailure("No camera implementation");
  capture_ = cameraFactory_();
  capture_->Open(index);
  DelayWhile(true, kOpeningWaitMs);
  // The window may have closed in either wait; a run set up now would go on behind no window.
  if (windowClosed_) throw CaptureRunFailure("The main window closed");
  constexpr const char* kParametersFailed = "Failed to set guiding camera parameters";
  // Open does not report a device it could not open; the capture just stays closed. Set returns
  // false on a closed capture, so such a device ends the run here.
  SetOrFail(*capture_, CaptureProperty::FrameHeight, kImageRows, kParametersFailed);
  SetOrFail(*capture_, CaptureProperty::FrameWidth, kCameraFormatWidth, kParametersFailed);
  SetOrFail(*capture_, CaptureProperty::ConvertRgb, 0, kParametersFailed);
  // The buffers are made by the first run and reused by every later one.
  if (!frameWork_) frameWork_ = std::make_unique<FrameWork>();
  frameCopy_.resize(kImagePixels);
  displayPixels_.resize(kDisplayBytes);
  view_.SetConnectEnabled(false);
  view_.SetText();
  // Set only once the camera has taken its parameters. From here RunCamera's loop makes passes and
  // SetExposureWhileConnected lets exposure changes through.
  state_.connected = true;
  view_.SetHintVisible(true);
  previousBackground_ = 0;
  state_.previousDisplayWidth = 0;
  state_.previousDisplayHeight = 0;
  toggleCount_ = 0;
  setupClock_.Restart();
  solvedPole_ = SolvedPoleMemory{};
  ready_ = true;
  state_.cameraRunning = true;
  view_.SetCheckTimerEnabled(true);
  SetIgnoringErrors(*capture_, CaptureProperty::Exposure, kInitialExposure);
}

void CaptureRun::RunPass() {
  ShowStatusLine();
  DelayWhile(true, kPassWaitMs);
  // A reset made by a handler in the wait (the camera check, the window closing) ends the run
  // here: reading on would take a closed camera's empty frame for a failed start.
  if (!state_.connected) return;
  view_.ShowFrameCount(std::to_string(state_.frameCount));
  if (state_.captionsDirty) view_.SetText();
  ReadFrame();
  RunSetupStep();
  // The first good frame clears the count of failed starts, so losing the camera later ends the
  // series instead of retrying.
  if (state_.frameCount == 1) {
    state_.retryCount = 0;
    state_.sessionClock.Restart();
  }
  // The dark frame's own frame is neither analysed nor shown.
  if (state_.darkFrameRequested) {
    TakeDarkFrameFromStream();
    return;
  }
  if (!state_.darkFrameLoadTried && state_.darkFrameLoadRequested) LoadRequestedDarkFrame();
  if (state_.rawPreview || !ready_) {
    RunPreviewPath();
  } else {
    RunSolvePathOfFrame();
  }
}

void CaptureRun::ShowStatusLine() {
  // The background is that of the previous frame, as the status is shown before the next one is
  // read; the first pass sees 0 for both count and background.
  const StatusInputs inputs{state_.frameCount, previousBackground_, state_.darkFramePresent,
                            state_.latitude,   state_.longitude,    state_.rawPreview};
  const std::optional<StatusLine> line = DecideStatusLine(inputs, program_.language);
  // Without a line the text, its visibility and ready_ all stay as an earlier pass left them.
  if (!line) return;
  view_.SetStatusText(line->status);
  if (line->hint) view_.SetHintText(*line->hint);
  view_.SetStatusVisible(!line->blinking || BlinkVisible(state_.sessionClock.ElapsedTicks()));
  if (line->readiness) ready_ = *line->readiness;
}

void CaptureRun::ReadFrame() {
  capture_->Read(frame_);
  // The byte count is checked besides the stated shape because the copies below run over the whole
  // byte vector into buffers sized for one image.
  if (frame_.empty() || frame_.rows != 1 || frame_.columns != kImagePixels ||
      frame_.bytes.size() != static_cast<std::size_t>(kImagePixels)) {
    // Only a failure before the first frame raises the retry count and so can lead to another run.
    if (state_.frameCount > 0) throw CaptureRunFailure("Lost connection to guiding camera");
    state_.retryCount = CheckedAdd(state_.retryCount, 1);
    throw CaptureRunFailure("Failed to init camera");
  }
  std::copy(frame_.bytes.begin(), frame_.bytes.end(), state_.frameBuffer.begin());
  state_.frameCount = CheckedAdd(state_.frameCount, 1);
  state_.setupStage = SetupStageAfterFrame(state_.setupStage, state_.frameCount);
  std::copy(state_.frameBuffer.begin(), state_.frameBuffer.end(), frameCopy_.begin());
  state_.captionsDirty = false;
}

void CaptureRun::RunSetupStep() {
  // The decision rests on the stage, the time since the last step and the toggle count; until a
  // step is due, nothing changes. Restarting the clock makes the next step's wait count from this
  // one.
  const SetupAction action =
      DecideSetupStep(state_.setupStage, setupClock_.ElapsedTicks(), toggleCount_, state_.exposureIndex);
  if (!action.due) return;
  if (action.stopsClock) {
    setupClock_.Stop();
  } else {
    setupClock_.Restart();
  }
  toggleCount_ = action.toggleCount;
  if (action.errorEndsRun) {
    SetOrFail(*capture_, action.property, action.value, "The camera refused the exposure");
  } else {
    // A refused value is passed over and the stage still moves on, so a camera lacking this
    // setting does not hold up the sequence.
    SetIgnoringErrors(*capture_, action.property, action.value);
  }
  state_.setupStage = action.nextStage;
  if (action.enablesExposureChoice) view_.SetExposureChoiceEnabled(true);
}

void CaptureRun::TakeDarkFrameFromStream() {
  TakeDarkFrame(state_, state_.frameBuffer.data());
  // The dark frame is already taken at this point; a failed write only changes the hint.
  const bool saved = WriteDarkFrameFile(state_, program_.darkFramePath);
  ShowHint(DarkFrameTakenHint(saved, program_.language));
}

void CaptureRun::LoadRequestedDarkFrame() {
  if (!LoadDarkFrame(state_, program_.darkFramePath)) ShowHint(DarkFrameLoadFailedHint(program_.language));
}

void CaptureRun::RunPreviewPath() {
  std::copy(frameCopy_.begin(), frameCopy_.end(), state_.workImage.begin());
  // The background is the mean of the raw bytes, taken from the copy and so untouched by the
  // smoothing: a sum of 24576000 over 1228800 pixels gives 20.00. The next status line uses it.
  const std::int64_t sum = std::accumulate(frameCopy_.begin(), frameCopy_.end(), std::int64_t{0});
  previousBackground_ = static_cast<double>(sum) / static_cast<double>(kImagePixels);
  view_.ShowBackground(FormatFixed(previousBackground_, 2));
  SmoothImage(state_);
  view_.RenderFrame(kNotAlignedDistance);
}

void CaptureRun::RunSolvePathOfFrame() {
  const SolvePathResult result = RunSolvePath(state_, *frameWork_, frameCopy_.data(), program_.log);
  previousBackground_ = result.background;
  view_.ShowBackground(FormatFixed(previousBackground_, 2));
  if (const std::optional<std::string> hint = StarCountHint(result.outcome, state_.starCount, program_.language)) {
    view_.SetHintText(*hint);
  }
  // Called for unsolved frames as well, with the solved flag telling them apart; solvedPole_
  // carries its memory from frame to frame until the next set-up clears it.
  const double distance = HandleSolvedPole(state_, program_, view_, solvedPole_, result.plate.solved,
                                           result.plate.poleRow, result.plate.poleColumn);
  view_.RenderFrame(distance);
}

void CaptureRun::EndAfterFailure() {
  frame_ = CameraFrame{};
  // The reset zeroes the retry count, so it is saved and put back before AnotherRunFollows reads
  // it.
  const int retryCount = state_.retryCount;
  ReturnEverythingToBeginning();
  state_.retryCount = retryCount;
  const bool retry = AnotherRunFollows();
  // The reset has just enabled the connect button. Left on, a click handled in the next run's
  // waits could start a second run inside the first.
  if (retry) view_.SetConnectEnabled(false);
  // No capture exists yet if the very first run failed before making one. An error while closing
  // is dropped, so the retry or the hint still follows.
  if (capture_) {
    try {
      capture_->Release();
    } catch (const std::exception&) {
    }
  }
  if (!retry && !windowClosed_) ShowHint(CameraFailedToConnectHint(program_.language));
}

bool CaptureRun::AnotherRunFollows() const { return !windowClosed_ && RetryFollows(state_.retryCount, runsInSeries_); }

void CaptureRun::ReturnEverythingToBeginning() {
  if (!view_.OnUiThread()) {
    view_.PostToUiThread([this] { ReturnEverythingToBeginning(); });
    return;
  }
  // With this cleared, a camera check that still arrives and finds the capture open does not arm
  // the timer again.
  state_.cameraRunning = false;
  view_.SetCheckTimerEnabled(false);
  state_.setupStage = 0;
  state_.connected = false;
  state_.frameCount = 0;
  state_.retryCount = 0;
  ReturnEverythingToBeginningDelayExecute();
}

void CaptureRun::ReturnEverythingToBeginningDelayExecute() {
  if (!view_.OnUiThread()) {
    view_.PostToUiThread([this] { ReturnEverythingToBeginningDelayExecute(); });
    return;
  }
  view_.SetExposureChoiceEnabled(false);
  view_.SetConnectEnabled(true);
  view_.SetHintVisible(false);
  view_.SetStatusVisible(false);
  view_.SetText();
}

void CaptureRun::InvokeCheckCameraConnection() {
  if (!view_.OnUiThread()) {
    view_.PostToUiThread([this] { InvokeCheckCameraConnection(); });
    return;
  }
  if (!capture_ || !capture_->IsOpened()) {
    // The reset precedes the hint, so the run is already marked as ended while the dialog is up.
    ReturnEverythingToBeginning();
    ShowHint(CameraDisconnectedHint(program_.language));
  } else if (state_.cameraRunning) {
    view_.SetCheckTimerEnabled(true);
  }
}

void CaptureRun::FormMain_FormClosed() {
  // Clearing connected is not enough when the window closes during a set-up wait, because SetUpRun
  // would set it again; this flag is never cleared.
  windowClosed_ = true;
  ReturnEverythingToBeginning();
}

bool CaptureRun::SetExposureWhileConnected(int exposureIndex) {
  if (!state_.connected || !capture_) return false;
  // Index 3, for example, gives -10, about 1 ms.
  return SetIgnoringErrors(*capture_, CaptureProperty::Exposure, CameraExposureOfIndex(exposureIndex));
}

}  // namespace corvane
