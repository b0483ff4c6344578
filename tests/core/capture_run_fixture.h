#pragma once
// A capture run driven without a window or a device: a scripted view that records what the run
// showed and runs the window's events (posted work, the one-second camera check) when the run
// processes them; the scripted camera; a stand-in camera enumerator that exits with a given code;
// and a clock that only moves when the run waits or a frame is read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/capture_run.h"
#include "app/core/main_window_view.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/sample_skies.h"
#include "tests/support/scripted_camera.h"
#include "tests/support/sky_simulator.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/temporary_log.h"

namespace corvane {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;

struct ShownHint {
  std::string title;
  std::string text;
  bool operator==(const ShownHint&) const = default;
};

class ScriptedWindowView : public MainWindowView {
 public:
  explicit ScriptedWindowView(const std::int64_t& now) : now_(now) {}

  bool OnUiThread() const override { return std::this_thread::get_id() == uiThread_; }
  void PostToUiThread(std::function<void()> work) override { posted.push_back(std::move(work)); }

  // The test's own handler, work posted to the UI thread (also by that handler), then the camera
  // check once it is due.
  void ProcessPendingEvents() override {
    if (onEvents) onEvents();
    while (!posted.empty()) {
      auto work = std::move(posted.front());
      posted.pop_front();
      work();
    }
    if (checkArmed && now_ - checkArmedAt >= 1000 * kTicksPerMillisecond) {
      checkArmed = false;
      if (onCheckTimer) onCheckTimer();
    }
  }

  void SetText() override { ++setTextCalls; }
  void SetConnectEnabled(bool enabled) override { connectEnabled = enabled; }
  void SetExposureChoiceEnabled(bool enabled) override { exposureChoiceEnabled = enabled; }
  void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void SetStatusVisible(bool visible) override { statusVisible.push_back(visible); }
  void SetHintText(const std::string& text) override {
    hintText = text;
    hintTexts.push_back(text);
  }
  void SetHintVisible(bool visible) override { hintVisible = visible; }
  void ShowFrameCount(const std::string& text) override { frameCounts.push_back(text); }
  void ShowBackground(const std::string& text) override { backgrounds.push_back(text); }
  bool ConfirmPositionEnabled() const override { return confirmPositionEnabled; }
  void SetConfirmPositionEnabled(bool enabled) override { confirmPositionEnabled = enabled; }
  void SetCheckTimerEnabled(bool enabled) override {
    checkArmed = enabled;
    checkArmedAt = now_;
    if (enabled) ++checkArmings;
  }
  void ShowHintDialog(const std::string& title, const std::string& text) override {
    modalHints.push_back({title, text});
    if (onModalHint) onModalHint();
  }
  void ShowHintModeless(const std::string& title, const std::string& text) override {
    modelessHints.push_back({title, text});
  }
  void RenderFrame(double frameDistanceSquared) override { renderedDistances.push_back(frameDistanceSquared); }

  std::deque<std::function<void()>> posted;
  std::function<void()> onEvents;
  std::function<void()> onCheckTimer;
  std::function<void()> onModalHint;

  int setTextCalls = 0;
  bool connectEnabled = true;
  bool exposureChoiceEnabled = false;
  bool hintVisible = false;
  bool confirmPositionEnabled = false;
  bool checkArmed = false;
  std::int64_t checkArmedAt = 0;
  int checkArmings = 0;
  std::string hintText;
  std::vector<std::string> hintTexts;
  std::vector<std::string> statusTexts;
  std::vector<bool> statusVisible;
  std::vector<std::string> frameCounts;
  std::vector<std::string> backgrounds;
  std::vector<ShownHint> modalHints;
  std::vector<ShownHint> modelessHints;
  std::vector<double> renderedDistances;

 private:
  const std::int64_t& now_;
  std::thread::id uiThread_ = std::this_thread::get_id();
};

// The run of a test: its state (pole targets of the northern site), program, view and camera.
class CaptureRunTest : public ::testing::Test {
 protected:
  CaptureRunTest() {
    SetEnumeratorExit(0);
    state->sessionClock = Stopwatch([this] { return now; });
    state->exposureIndex = 11;
    view.onCheckTimer = [this] { run->InvokeCheckCameraConnection(); };
    camera.beforeRead = [this] { now += readTicks; };
  }

  // The stand-in enumerator: a script that notes its start, then runs the body.
  void WriteEnumerator(const std::string& body) {
    std::ofstream(enumerator_) << "#!/bin/sh\necho started >> \"" << enumeratorStarts_.string() << "\"\n"
                               << body << "\n";
    ::chmod(enumerator_.c_str(), 0755);
  }
  void SetEnumeratorExit(int status) { WriteEnumerator("exit " + std::to_string(status)); }
  int EnumeratorStarts() const {
    std::ifstream starts(enumeratorStarts_);
    int count = 0;
    for (std::string line; std::getline(starts, line);) ++count;
    return count;
  }

  // Serves every read from the frame source; a source returning nullptr delivers an empty frame.
  void ServeFrames(std::function<const std::vector<std::uint8_t>*(int read)> source) {
    camera.frames = [source](int read, CameraFrame& frame) {
      if (const auto* bytes = source(read)) frame = MosaicFrame(*bytes);
    };
  }

  // The message wait on the test's clock: time moves by the wait's length at once, and events
  // are processed. The enumerator's wait lasts, in real time, until the enumerator has noted its
  // start and a moment more, so that a script that ends at once has ended.
  void DelayWhile(bool flag, int milliseconds) {
    if (milliseconds >= 2000) {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (EnumeratorStarts() <= enumeratorStartsSeen_ && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      enumeratorStartsSeen_ = EnumeratorStarts();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!flag) return;
    now += milliseconds * kTicksPerMillisecond;
    view.ProcessPendingEvents();
  }

  // A run on the test's clock, camera and view, of the program as it is now.
  std::unique_ptr<CaptureRun> MakeRun() {
    return std::make_unique<CaptureRun>(
        *state, program, view, camera.Factory(),
        CaptureRunTiming{[this] { return now; }, [this](bool flag, int ms) { DelayWhile(flag, ms); }});
  }

  std::vector<std::string> LogLinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log_.Texts()) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  TemporaryFolder folder_;
  std::filesystem::path enumerator_ = folder_.path() / "CorvaneModule01";
  std::filesystem::path enumeratorStarts_ = folder_.path() / "enumerator starts";
  int enumeratorStartsSeen_ = 0;
  TemporaryLog log_;
  FakeSettingsStore settings_;
  int language = 0;
  ProgramContext program{log_.log(),
                         settings_,
                         language,
                         enumerator_,
                         folder_.path() / "CorvaneModule03",
                         folder_.path() / "DarkFrame.bin"};
  std::int64_t now = 0;
  std::int64_t readTicks = 100 * kTicksPerMillisecond;  // a camera at 10 frames a second
  std::unique_ptr<SharedState> state = StateForSky(NorthernSite());
  ScriptedWindowView view{now};
  CameraScript camera;
  std::unique_ptr<CaptureRun> run = MakeRun();
};

}  // namespace corvane
