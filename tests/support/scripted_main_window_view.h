#pragma once
// A main window for the plain steps' tests: it records every call in order as one line of text,
// keeps the confirm-position button's state and the hints shown, and runs a test's check while a
// modal hint is open (the moment the step waits for the user).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/main_window_view.h"

namespace corvane {

class ScriptedMainWindowView : public MainWindowView {
 public:
  struct Hint {
    bool modal = false;
    std::string title;
    std::string text;
    bool operator==(const Hint&) const = default;
  };

  // The calls so far, each as "Name" or "Name(argument)", for example "SetConfirmPositionEnabled(0)".
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<Hint>& hints() const { return hints_; }

  // Runs inside every modal hint, before it "closes".
  std::function<void(const Hint&)> whileModalHintOpen;

  bool OnUiThread() const override { return true; }
  void PostToUiThread(std::function<void()> work) override {
    calls_.emplace_back("PostToUiThread");
    work();
  }
  void ProcessPendingEvents() override { calls_.emplace_back("ProcessPendingEvents"); }
  void SetText() override { calls_.emplace_back("SetText"); }
  void SetConnectEnabled(bool enabled) override { Record("SetConnectEnabled", enabled); }
  void SetExposureChoiceEnabled(bool enabled) override { Record("SetExposureChoiceEnabled", enabled); }
  void SetStatusText(const std::string& text) override { Record("SetStatusText", text); }
  void SetStatusVisible(bool visible) override { Record("SetStatusVisible", visible); }
  void SetHintText(const std::string& text) override { Record("SetHintText", text); }
  void SetHintVisible(bool visible) override { Record("SetHintVisible", visible); }
  void ShowFrameCount(const std::string& text) override { Record("ShowFrameCount", text); }
  void ShowBackground(const std::string& text) override { Record("ShowBackground", text); }
  bool ConfirmPositionEnabled() const override { return confirmPositionEnabled_; }
  void SetConfirmPositionEnabled(bool enabled) override {
    confirmPositionEnabled_ = enabled;
    Record("SetConfirmPositionEnabled", enabled);
  }
  void SetCheckTimerEnabled(bool enabled) override { Record("SetCheckTimerEnabled", enabled); }
  void ShowHintDialog(const std::string& title, const std::string& text) override {
    Record("ShowHintDialog", title + "|" + text);
    hints_.push_back({true, title, text});
    if (whileModalHintOpen) whileModalHintOpen(hints_.back());
  }
  void ShowHintModeless(const std::string& title, const std::string& text) override {
    Record("ShowHintModeless", title + "|" + text);
    hints_.push_back({false, title, text});
  }
  void RenderFrame(double frameDistanceSquared) override {
    Record("RenderFrame", std::to_string(frameDistanceSquared));
  }

 private:
  void Record(const std::string& name, bool value) { Record(name, std::string(value ? "1" : "0")); }
  void Record(const std::string& name, const std::string& argument) { calls_.push_back(name + "(" + argument + ")"); }

  std::vector<std::string> calls_;
  std::vector<Hint> hints_;
  bool confirmPositionEnabled_ = false;
};

}  // namespace corvane
