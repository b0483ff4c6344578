#pragma once
// What the capture run, the solved-pole step and the position confirmation ask of the main
// window. The Qt main window implements it; tests script it. Texts are UTF-8. Every call but
// OnUiThread and PostToUiThread is made on the UI thread.

#include <functional>
#include <string>

namespace corvane {

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;

  // Whether the caller runs on the UI thread, and a way to have work done there later (without
  // waiting for it; a failure to post is ignored).
  virtual bool OnUiThread() const = 0;
  virtual void PostToUiThread(std::function<void()> work) = 0;

  // One round of the window's message processing (what the message waits call between sleeps).
  virtual void ProcessPendingEvents() = 0;

  // The main window's caption method: captions for the language and enabled states by state.
  virtual void SetText() = 0;

  virtual void SetConnectEnabled(bool enabled) = 0;  // buttonConnect
  virtual void SetExposureChoiceEnabled(bool enabled) = 0;  // comboBoxExposureTime
  virtual void SetStatusText(const std::string& text) = 0;  // labelStatus
  virtual void SetStatusVisible(bool visible) = 0;
  virtual void SetHintText(const std::string& text) = 0;  // textBoxHint
  virtual void SetHintVisible(bool visible) = 0;
  virtual void ShowFrameCount(const std::string& text) = 0;  // labelFrames
  virtual void ShowBackground(const std::string& text) = 0;  // labelBackgroundBrightness
  virtual bool ConfirmPositionEnabled() const = 0;  // buttonConfirmPosition
  virtual void SetConfirmPositionEnabled(bool enabled) = 0;

  // The one-shot camera check: enabled, it fires once, 1000 ms later.
  virtual void SetCheckTimerEnabled(bool enabled) = 0;

  // The hint dialog: modal (returns when it is closed) or modeless (returns at once).
  virtual void ShowHintDialog(const std::string& title, const std::string& text) = 0;
  virtual void ShowHintModeless(const std::string& title, const std::string& text) = 0;

  // Shows state.workImage: converts it with the colours for the frame's squared pole-to-centre
  // distance (below 0.42 is aligned), applies the zoom step and shows it in pictureBoxVideo.
  virtual void RenderFrame(double frameDistanceSquared) = 0;
};

}  // namespace corvane
