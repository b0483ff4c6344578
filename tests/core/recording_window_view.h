#pragma once
// A main window for the plain steps' tests: it keeps the hint text and the confirm button's
// state, and records the hint dialogs; everything else is a no-op.

#include <functional>
#include <string>
#include <vector>

#include "app/core/main_window_view.h"

namespace corvane {

class RecordingWindowView : public MainWindowView {
 public:
  struct Hint {
    std::string title;
    std::string text;
    bool modal = false;
  };

  bool OnUiThread() const override { return true; }
  void PostToUiThread(std::function<void()> work) override { work(); }
  void ProcessPendingEvents() override {}
  void SetText() override {}
  void SetConnectEnabled(bool) override {}
  void SetExposureChoiceEnabled(bool) override {}
  void SetStatusText(const std::string&) override {}
  void SetStatusVisible(bool) override {}
  void SetHintText(const std::string& text) override { hintText = text; }
  void SetHintVisible(bool) override {}
  void ShowFrameCount(const std::string&) override {}
  void ShowBackground(const std::string&) override {}
  bool ConfirmPositionEnabled() const override { return confirmEnabled; }
  void SetConfirmPositionEnabled(bool enabled) override { confirmEnabled = enabled; }
  void SetCheckTimerEnabled(bool) override {}
  void ShowHintDialog(const std::string& title, const std::string& text) override { hints.push_back({title, text, true}); }
  void ShowHintModeless(const std::string& title, const std::string& text) override {
    hints.push_back({title, text, false});
  }
  void RenderFrame(double) override {}

  std::string hintText;
  bool confirmEnabled = false;
  std::vector<Hint> hints;
};

}  // namespace corvane
