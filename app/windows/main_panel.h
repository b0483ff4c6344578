#pragma once
// The program's main window: a column of controls on the left and the live image on the right.
// Its controls come from main_panel.ui; its handlers each call one plain step of app/core on the
// shared state, and it is the MainWindowView through which those steps talk back.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "app/core/capture_run.h"
#include "app/core/main_window_view.h"
#include "app/core/program_context.h"
#include "app/core/settings_store.h"
#include "app/core/shared_state.h"
#include "app/windows/posted_work.h"
#include "ui_main_panel.h"

class QMouseEvent;
class QTimer;

namespace corvane {

class Program;

class MainPanel : public QWidget, public MainWindowView, public Ui::MainPanel {
 public:
  // Builds the window and brings the state to its start: reads the stored language, centre,
  // zoom, site and exposure, writes the three choices back, and resets the capture state.
  MainPanel(Program& program, SharedState& state, QWidget* parent = nullptr);
  ~MainPanel() override;

  // --- handlers of the controls --------------------------------------------------------
  void buttonConnect_Click();
  void buttonAutoMode_Click();
  void buttonSettings_Click();
  void comboBoxLanguage_SelectedIndexChanged(int index);
  void comboBoxZoom_SelectedIndexChanged(int index);
  void ComboBoxExposureTime_SelectedIndexChanged(int index);
  void buttonConfirmPosition_Click();
  void ButtonDrawMask_Click();
  void ButtonClearMask_Click();
  void PictureBoxVideo_MouseClick(QMouseEvent& event);
  void PictureBoxVideo_MouseMove(QMouseEvent& event);
  void PictureBoxVideo_MouseHover();
  // Runs when the window closes: resets the capture state (a run ends at its next loop test) and
  // releases the display bitmaps and the camera check.
  void FormMain_FormClosed();

  // --- MainWindowView --------------------------------------------------------------------
  bool OnUiThread() const override;
  void PostToUiThread(std::function<void()> work) override;
  void ProcessPendingEvents() override;
  void SetText() override;
  void SetConnectEnabled(bool enabled) override;
  void SetExposureChoiceEnabled(bool enabled) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusVisible(bool visible) override;
  void SetHintText(const std::string& text) override;
  void SetHintVisible(bool visible) override;
  void ShowFrameCount(const std::string& text) override;
  void ShowBackground(const std::string& text) override;
  bool ConfirmPositionEnabled() const override;
  void SetConfirmPositionEnabled(bool enabled) override;
  void SetCheckTimerEnabled(bool enabled) override;
  void ShowHintDialog(const std::string& title, const std::string& text) override;
  void ShowHintModeless(const std::string& title, const std::string& text) override;
  void RenderFrame(double frameDistanceSquared) override;

  // The window's outer size as the design counts it: the client area and the standard frame.
  QSize WindowSize() const;
  // The open settings window, if any.
  QWidget* settingsWindow() const { return settingsWindow_; }
  // The bitmap pictureBoxVideo shows; null once the window has closed.
  const QImage* shownBitmap() const;
  // The capture run behind buttonConnect.
  CaptureRun& captureRun() { return *captureRun_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitializeComponent();
  void MeasureDisplayScales();
  void ResizePictureAndWindow();
  void ReplaceScaledBitmap();
  void SetWindowSize(int outerWidth, int outerHeight);
  void SetAutoSizedText(QLabel* label, const QString& text);
  // The checked write of a choice's index; a failing store is ignored.
  void StoreChoice(SettingsKey key, std::string_view name, int index);

  Program& program_;
  SharedState& state_;
  ProgramContext context_;

  // 1280 x 960 and the displayed size, 24-bit, blue-green-red bytes; null once released.
  QImage displayBitmap_;
  QImage scaledBitmap_;
  QTimer* checkTimer_ = nullptr;
  QPointer<QWidget> settingsWindow_;  // the Settings window
  // Last, so that it goes first: it talks to the window until then.
  PostedWork postedWork_;  // work posted to the UI thread from elsewhere
  std::unique_ptr<CaptureRun> captureRun_;
};

}  // namespace corvane
