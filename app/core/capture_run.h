#pragma once
// The capture run: one click on buttonConnect finds the camera through the camera enumerator,
// opens it, sets it up and loops over its frames on the UI thread until the camera goes away or
// the window closes. Each pass shows the status, processes pending window events once, reads a
// frame, takes or loads a dark frame when asked, and sends the frame down the preview path or the
// solve path, then has the window show it. Every other control stays usable: its handlers run
// inside the pass's message wait.
//
// Threads: every method runs on the UI thread. The camera check is armed through the view's
// one-shot timer, which fires on the UI thread, so it only ever runs inside the frame loop's
// message processing and never while a frame is being read. ReturnEverythingToBeginning,
// ReturnEverythingToBeginningDelayExecute and InvokeCheckCameraConnection, called from another
// thread, post themselves to the UI thread and return at once, so the shared state's plain flags
// are only ever touched there.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/analysis/solve_path.h"
#include "app/camera/camera_capture.h"
#include "app/core/frame_pass.h"
#include "app/core/main_window_view.h"
#include "app/core/program_context.h"
#include "app/core/shared_state.h"
#include "app/core/solved_pole.h"
#include "app/core/stopwatch.h"

namespace corvane {

// How the run tells time and waits; the program's own unless a test steps them.
struct CaptureRunTiming {
  TickClock clock = SteadyClockTicks;  // the set-up clock's time
  // The message wait: with the flag set, waits the milliseconds while processing pending events.
  // Empty: DelayWhile with the view's event processing.
  std::function<void(bool flag, int milliseconds)> delayWhile;
};

class CaptureRun {
 public:
  // Holds references to the state, the program context and the view for its whole life.
  CaptureRun(SharedState& state, const ProgramContext& program, MainWindowView& view,
             CameraCaptureFactory cameraFactory, CaptureRunTiming timing = {});
  CaptureRun(const CaptureRun&) = delete;
  CaptureRun& operator=(const CaptureRun&) = delete;
  ~CaptureRun();

  // Click of buttonConnect: logs "Connect to Vexoro" and runs the capture, again while the retry
  // count is 1..9 after a run, at most kMaxRunsPerClick runs in all.
  void buttonConnect_Click();

  // One capture run; returns when it ends, normally or after a failure (nothing escapes).
  void RunCamera();

  // The camera's device index as the camera enumerator reports it, or -1: the enumerator gets the
  // argument "Vexoro" and 2000 ms (with events processed) unless it has already ended when the
  // wait begins.
  int GetCameraIndex();

  // Resets the capture state; the frame loop ends at its next test.
  void ReturnEverythingToBeginning();
  // The window's part of the reset: exposure choice off, connect on, hint and status hidden,
  // captions.
  void ReturnEverythingToBeginningDelayExecute();

  // The tick of the one-shot camera check: a capture that is no longer open resets the run and
  // shows "Camera disconnected!"; otherwise the check is armed again while the camera runs.
  void InvokeCheckCameraConnection();

  // The closing of the main window: resets the capture state, so a run in progress ends at its
  // next test, and no later run is set up or retried, nor a hint shown. The window releases its
  // bitmaps and its timer itself.
  void FormMain_FormClosed();

  // The exposure choice while connected: sets the camera's exposure to exposureIndex - 13 (a
  // base-2 logarithm of seconds). False, and nothing raised, when not connected or when the
  // camera refuses it or fails.
  bool SetExposureWhileConnected(int exposureIndex);

  // The converted frame's bytes (kDisplayBytes, see frame_display.h), allocated once and reused
  // by every frame, for the window's RenderFrame.
  std::vector<std::uint8_t>& displayPixels() { return displayPixels_; }

 private:
  void SetUpRun();
  void RunPass();
  void ShowStatusLine();
  void ReadFrame();
  void RunSetupStep();
  void TakeDarkFrameFromStream();
  void LoadRequestedDarkFrame();
  void RunPreviewPath();
  void RunSolvePathOfFrame();
  void EndAfterFailure();
  // Whether the click handler starts another run of its series.
  bool AnotherRunFollows() const;
  void DelayWhile(bool flag, int milliseconds);
  void ShowHint(const HintMessage& hint);

  SharedState& state_;
  ProgramContext program_;
  MainWindowView& view_;
  CameraCaptureFactory cameraFactory_;
  CaptureRunTiming timing_;

  std::unique_ptr<CameraCapture> capture_;  // the camera of the current or last run
  int runsInSeries_ = 0;  // runs started by the current click
  bool windowClosed_ = false;

  // State of one run.
  CameraFrame frame_;  // the frame matrix: released when the run ends
  std::vector<std::uint8_t> frameCopy_;  // the frame both paths read
  Stopwatch setupClock_;
  int toggleCount_ = 0;
  bool ready_ = true;  // the next frame may take the solve path
  double previousBackground_ = 0;
  SolvedPoleMemory solvedPole_;
  std::unique_ptr<FrameWork> frameWork_;
  std::vector<std::uint8_t> displayPixels_;
};

}  // namespace corvane
