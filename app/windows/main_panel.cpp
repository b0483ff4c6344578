/*
 * Joins the main window's controls to the shared state and the capture run. Control handlers write
 * the user's choice into the state, store it and then act on it, while the capture run and the
 * confirmation steps work back on the window through its view methods. RenderFrame takes a
 * finished work image through conversion and optional scaling to the picture box. The
 * constructor's order matters, since choosing a stored list entry runs that list's handler at
 * once. Closing detaches the picture and empties the bitmaps, after which RenderFrame does
 * nothing.
 */
#include "app/windows/main_panel.h"

#include <QCloseEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "app/astronomy/pole_targets.h"
#include "app/astronomy/stored_site.h"
#include "app/core/checked_arithmetic.h"
#include "app/core/frame_display.h"
#include "app/core/main_panel_captions.h"
#include "app/core/position_confirmation.h"
#include "app/core/stored_choices.h"
#include "app/program.h"
#include "app/windows/dark_title_bar.h"
#include "app/windows/design_fonts.h"
#include "app/windows/display_bitmap.h"
#include "app/windows/settings.h"

namespace corvane {
namespace {

// The design's window at 96 dpi with the standard frame, against which the display scale is
// measured; Qt sizes the client area, so the frame is added and taken off here.
constexpr int kDesignWindowWidth = 1426;
constexpr int kDesignWindowHeight = 1000;
constexpr int kDesignClientWidth = 1410;
constexpr int kDesignClientHeight = 961;
// The frame takes 1426 - 1410 = 16 pixels of width and 1000 - 961 = 39 of height.
constexpr int kFrameWidth = kDesignWindowWidth - kDesignClientWidth;
constexpr int kFrameHeight = kDesignWindowHeight - kDesignClientHeight;

constexpr int kCheckMilliseconds = 1000;

}  // namespace

// The capture run is created in the initializer list because the exposure list's handler, which
// runs further down in this constructor, already calls it.
MainPanel::MainPanel(Program& program, SharedState& state, QWidget* parent)
    : QWidget(parent),
      program_(program),
      state_(state),
      context_(program.Context()),
      captureRun_(std::make_unique<CaptureRun>(state, context_, *this, program.cameraFactory)) {
  // 1.
  InitializeComponent();
  SetDarkTitleBar(this, true);
  setWindowTitle(program_.windowTitle);
  // 2.
  buttonConfirmPosition->setEnabled(false);
  // 3.
  displayBitmap_ = NewDisplayBitmap(kImageColumns, kImageRows);
  // Both bitmaps start at the full image size; ReplaceScaledBitmap swaps this one when a zoom step
  // is applied.
  scaledBitmap_ = NewDisplayBitmap(kImageColumns, kImageRows);
  // 4.
  labelBackgroundBrightness->hide();
  labelFrames->hide();
  // 5.
  state_.darkFrameRequested = false;
  state_.rawPreview = false;
  state_.settingsOpen = false;
  state_.darkFrameLoadRequested = false;
  state_.darkFrameLoadTried = false;
  state_.darkFramePresent = false;
  state_.rotationReady = false;
  state_.confirmedPoleX.fill(0);
  state_.confirmedPoleY.fill(0);
  state_.maskCornerSet = false;
  state_.maskDrawing = false;
  state_.zoomSelected = 0;
  state_.zoomApplied = 0;
  // 6.
  MeasureDisplayScales();
  // 7.
  state_.starCount = 0;
  state_.rotationAngle = 0;
  std::fill(state_.ignoreMask.begin(), state_.ignoreMask.end(), std::uint8_t{0});
  // 8.
  comboBoxLanguage->setCurrentIndex(program_.language);
  // 9.
  ReadCameraCenter(state_, program_.settings());
  // A centre of (0, 0) stands for none stored; a single coordinate other than 0 is enough to make
  // it known.
  state_.centerKnown = state_.centerX != 0 || state_.centerY != 0;
  // A stored centre counts as if every position had been confirmed, so the guidance can start from
  // it directly.
  state_.confirmedCount = state_.centerKnown ? kConfirmedPositions : 0;
  // 10.
  state_.zoomApplied = state_.zoomSelected = StoredZoomStep(program_.settings());
  // The list leaves -1 here, so its handler runs, even for step 0. Unless connected, it sizes the
  // picture and window at once, which needs the scales measured in step 6.
  comboBoxZoom->setCurrentIndex(state_.zoomSelected);
  // 11.
  ReadSiteParameters(state_, program_.settings());
  // Follows the reading of the site, whose values must be in the state by then.
  ComputePoleTargets(state_, program_.log());
  // 12.
  state_.exposureIndex = StoredExposureIndex(program_.settings());
  // Also runs the list's handler, which writes the index back to the settings and passes it to the
  // capture run.
  comboBoxExposureTime->setCurrentIndex(state_.exposureIndex);
  // 13.
  state_.autoConfirm = StoredAutoConfirm(program_.settings());
  // 14.
  state_.cameraRunning = false;
  checkTimer_ = new QTimer(this);
  // Fires once per start, so each further check has to be armed again through
  // SetCheckTimerEnabled.
  checkTimer_->setSingleShot(true);
  checkTimer_->setInterval(kCheckMilliseconds);
  connect(checkTimer_, &QTimer::timeout, this, [this] { captureRun_->InvokeCheckCameraConnection(); });
  // 15.
  captureRun_->ReturnEverythingToBeginning();
}

MainPanel::~MainPanel() = default;

void MainPanel::InitializeComponent() {
  setupUi(this);
  // Has to follow setupUi, because it reaches only controls that already exist.
  UseDesignFonts(*this);
  // The designer's lists start with no entry chosen, so choosing the stored one at start runs
  // its handler.
  for (QComboBox* list : {comboBoxLanguage, comboBoxZoom, comboBoxExposureTime}) list->setCurrentIndex(-1);

  // The handlers are connected after the lists were set to -1, so that this reset does not run
  // them and store -1 as a choice.
  connect(buttonConnect, &QPushButton::clicked, this, &MainPanel::buttonConnect_Click);
  connect(buttonAutoMode, &QPushButton::clicked, this, &MainPanel::buttonAutoMode_Click);
  connect(buttonSettings, &QPushButton::clicked, this, &MainPanel::buttonSettings_Click);
  connect(comboBoxLanguage, &QComboBox::currentIndexChanged, this, &MainPanel::comboBoxLanguage_SelectedIndexChanged);
  connect(comboBoxZoom, &QComboBox::currentIndexChanged, this, &MainPanel::comboBoxZoom_SelectedIndexChanged);
  connect(comboBoxExposureTime, &QComboBox::currentIndexChanged, this,
          &MainPanel::ComboBoxExposureTime_SelectedIndexChanged);
  connect(buttonConfirmPosition, &QPushButton::clicked, this, &MainPanel::buttonConfirmPosition_Click);
  connect(buttonDrawMask, &QPushButton::clicked, this, &MainPanel::ButtonDrawMask_Click);
  connect(buttonClearMask, &QPushButton::clicked, this, &MainPanel::ButtonClearMask_Click);
  pictureBoxVideo->onMouseClick = [this](QMouseEvent& event) { PictureBoxVideo_MouseClick(event); };
  pictureBoxVideo->onMouseMove = [this](QMouseEvent& event) { PictureBoxVideo_MouseMove(event); };
  pictureBoxVideo->onMouseHover = [this] { PictureBoxVideo_MouseHover(); };
}

// size() is the client area alone: 1410 by 961 gives the design's 1426 by 1000.
QSize MainPanel::WindowSize() const { return size() + QSize(kFrameWidth, kFrameHeight); }

void MainPanel::SetWindowSize(int outerWidth, int outerHeight) {
  // The reverse of WindowSize: takes outer measures and hands Qt the client area.
  resize(CheckedSubtract(outerWidth, kFrameWidth), CheckedSubtract(outerHeight, kFrameHeight));
}

void MainPanel::MeasureDisplayScales() {
  // Uses the picture box's height as laid out by the form, so it must run before
  // ResizePictureAndWindow changes that height. Multiplying by 0.65 first makes the division a
  // floating-point one.
  state_.scale60 = pictureBoxVideo->height() * 0.65 / kImageRows;
  const QSize window = WindowSize();
  const double a = static_cast<double>(window.width()) / kDesignWindowWidth;
  const double b = static_cast<double>(window.height()) / kDesignWindowHeight;
  // The smaller ratio becomes the scale, so that the design fits in both directions. A window of
  // 1426 by 900 gives ratios 1 and 0.9: scale100 is 0.9 and displayScaleMax is 1.
  state_.scale100 = a > b ? b : a;
  state_.displayScaleMax = a > b ? a : b;
  // With a scale of 0.9 the width is 1283.4, rounded to 1283, and the height is 900.
  state_.windowWidth100 = RoundHalfEvenChecked<int>(state_.scale100 * kDesignWindowWidth);
  state_.windowHeight100 = RoundHalfEvenChecked<int>(state_.scale100 * kDesignWindowHeight);
}

void MainPanel::SetAutoSizedText(QLabel* label, const QString& text) {
  label->setText(text);
  // Fits the label to its new text, whose length changes with the language or the value shown.
  label->adjustSize();
}

void MainPanel::SetText() {
  // Done before the captions are looked up, so the button's state is brought up to date even when
  // there are none for the language.
  buttonAutoMode->setEnabled(AutoModeEnabled(state_));
  const std::optional<MainPanelCaptions> captions = CaptionsFor(program_.language, buttonConnect->isEnabled(), state_);
  // Without captions the present ones stay.
  if (!captions) return;
  buttonConnect->setText(QString::fromStdString(captions->connect));
  // A connected run keeps its status text through a change of language.
  if (!state_.connected) labelStatus->clear();
  buttonAutoMode->setText(QString::fromStdString(captions->autoMode));
  buttonSettings->setText(QString::fromStdString(captions->settings));
  buttonConfirmPosition->setText(QString::fromStdString(captions->confirmPosition));
  SetAutoSizedText(labelExposureTime, QString::fromStdString(captions->exposureTime));
  SetAutoSizedText(labelms, QString::fromStdString(captions->milliseconds));
  buttonDrawMask->setText(QString::fromStdString(captions->drawMask));
  buttonClearMask->setText(QString::fromStdString(captions->clearMask));
}

void MainPanel::StoreChoice(SettingsKey key, std::string_view name, int index) {
  // An error must not leave a Qt event handler, where it would end the program; the choice holds
  // for this session all the same.
  try {
    // When the text read back differs, this call waits and processes events, so other handlers may
    // run before it returns. The callers therefore set their state field first.
    program_.WriteRegistryChecked(key, name, std::to_string(index));
  } catch (const std::exception&) {
  }
}

void MainPanel::comboBoxLanguage_SelectedIndexChanged(int index) {
  // Must precede SetText, which picks the captions by this value.
  program_.language = index;
  StoreChoice(SettingsKey::Maker, "Language", index);
  SetText();
}

void MainPanel::comboBoxZoom_SelectedIndexChanged(int index) {
  state_.zoomSelected = index;
  StoreChoice(SettingsKey::Application, "Zoom", index);
  state_.captionsDirty = true;
  // The capture run applies the step at its next frame.
  if (state_.connected) return;
  // An index without a display size leaves the old size in place, and the window is then laid out
  // again with that one.
  if (const std::optional<DisplaySize> display = DisplaySizeOfZoom(index, state_.scale100, state_.scale60)) {
    state_.displayWidth = display->width;
    state_.displayHeight = display->height;
  }
  ResizePictureAndWindow();
}

void MainPanel::ComboBoxExposureTime_SelectedIndexChanged(int index) {
  state_.exposureIndex = index;
  StoreChoice(SettingsKey::Application, "ExposureTime", index);
  // The index is already in the state, so the choice is kept whether or not a camera is connected.
  captureRun_->SetExposureWhileConnected(index);
}

void MainPanel::buttonConnect_Click() { captureRun_->buttonConnect_Click(); }

void MainPanel::ResizePictureAndWindow() {
  // Takes the size from the state, which must be set beforehand. Picture and window each change
  // their width first at the old height, then their height.
  pictureBoxVideo->resize(state_.displayWidth, pictureBoxVideo->height());
  pictureBoxVideo->resize(state_.displayWidth, state_.displayHeight);
  const DisplaySize window = WindowSizeOfDisplay(DisplaySize{state_.displayWidth, state_.displayHeight},
                                                 state_.scale100, state_.windowWidth100, state_.windowHeight100);
  SetWindowSize(window.width, WindowSize().height());
  SetWindowSize(window.width, window.height);
}

void MainPanel::ReplaceScaledBitmap() {
  try {
    // Frees the old bitmap before the new one is allocated, so that both need not fit in memory
    // together.
    scaledBitmap_ = QImage();
    scaledBitmap_ = NewDisplayBitmap(state_.displayWidth, state_.displayHeight);
    // Recorded only after the allocation succeeded, so these fields name the last size that had a
    // bitmap, and the handler below can return to it.
    state_.previousDisplayWidth = state_.displayWidth;
    state_.previousDisplayHeight = state_.displayHeight;
  } catch (const std::bad_alloc&) {
    // The next frame tries again.
    state_.displayWidth = state_.previousDisplayWidth;
    state_.displayHeight = state_.previousDisplayHeight;
  }
}

void MainPanel::RenderFrame(double frameDistanceSquared) {
  // A frame that arrives between the closing of the window and the run's next loop test has
  // nowhere to go.
  if (displayBitmap_.isNull()) return;
  // 1, 2.
  if (ApplyZoomStep(state_)) {
    // The display size in the state drives both calls: first the picture box and window, then a
    // scaled bitmap of the same size.
    ResizePictureAndWindow();
    ReplaceScaledBitmap();
  }
  // 3.
  std::vector<std::uint8_t>& pixels = captureRun_->displayPixels();
  // A run sizes it once; a frame shown outside a run (the window's tests) sizes it here.
  if (pixels.size() != kDisplayBytes) pixels.resize(kDisplayBytes);
  // The squared distance matters here only through IsAligned, which picks the colours of the
  // conversion. The pixels go to the run's buffer first and reach the bitmap in the next step.
  ConvertWorkImage(state_.workImage, IsAligned(frameDistanceSquared), pixels.data());
  // Copies the whole buffer at once, so its rows must be laid out as the bitmap's are, padding
  // included; QImage aligns rows to 4 bytes.
  std::memcpy(displayBitmap_.bits(), pixels.data(), kDisplayBytes);
  // 4, 5.
  const bool scaled = state_.displayWidth != kImageColumns || state_.displayHeight != kImageRows;
  // Comparing the sizes also covers a scaled bitmap that is null after a failed allocation: its
  // size is 0 by 0, so the frame is shown unscaled.
  if (scaled && scaledBitmap_.size() == QSize(state_.displayWidth, state_.displayHeight)) {
    ScaleDisplayBitmap(displayBitmap_, scaledBitmap_);
    // The picture box is given the address of a member, not a new image, so it has to be detached
    // before the bitmaps are emptied on closing.
    pictureBoxVideo->SetImage(&scaledBitmap_);
  } else {
    pictureBoxVideo->SetImage(&displayBitmap_);
  }
}

void MainPanel::buttonSettings_Click() {
  // An open settings window is restored from its minimized state and brought to the front; no
  // second one is created.
  if (state_.settingsOpen && settingsWindow_ != nullptr) {
    settingsWindow_->setWindowState(settingsWindow_->windowState() & ~Qt::WindowMinimized);
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
    return;
  }
  state_.settingsOpen = true;
  // A window of its own, but owned by this one: it goes with the main window, while the program
  // and the state it refers to still exist.
  auto* settings = new Settings(program_, state_, this);
  // A widget with a parent would otherwise be drawn inside it; this flag makes it a top-level
  // window that its parent still deletes.
  settings->setWindowFlag(Qt::Window);
  settingsWindow_ = settings;
  settings->show();
}

void MainPanel::FormMain_FormClosed() {
  // The capture run is told first, while the bitmaps and the timer still exist.
  captureRun_->FormMain_FormClosed();
  // Detached before the two images are emptied, so that the picture box holds no pointer to them
  // meanwhile.
  pictureBoxVideo->SetImage(nullptr);
  displayBitmap_ = QImage();
  scaledBitmap_ = QImage();
  if (checkTimer_ != nullptr) {
    checkTimer_->stop();
    delete checkTimer_;
    // The null pointer turns later calls of SetCheckTimerEnabled into no-ops and lets a second
    // pass through this method skip the block.
    checkTimer_ = nullptr;
  }
}

void MainPanel::buttonAutoMode_Click() {}

void MainPanel::buttonConfirmPosition_Click() {
  // With one position confirmed and the rotation ready, the click takes the same step that a
  // stable frame takes by itself under automatic confirmation. Every other case goes through
  // ConfirmPosition.
  if (state_.confirmedCount == 1 && state_.rotationReady) {
    ConfirmPosition2(state_, context_, *this);
  } else {
    ConfirmPosition(state_, context_, *this);
  }
}

void MainPanel::closeEvent(QCloseEvent* event) {
  // The resources are released before the event is accepted; the close is never refused.
  FormMain_FormClosed();
  event->accept();
}

// A widget lives in the thread that created it, so this compares the caller's thread with the
// window's own.
bool MainPanel::OnUiThread() const { return QThread::currentThread() == thread(); }

void MainPanel::PostToUiThread(std::function<void()> work) { postedWork_.Post(std::move(work)); }

void MainPanel::ProcessPendingEvents() { ProcessPendingQtEvents(); }

void MainPanel::SetConnectEnabled(bool enabled) { buttonConnect->setEnabled(enabled); }

void MainPanel::SetExposureChoiceEnabled(bool enabled) { comboBoxExposureTime->setEnabled(enabled); }

void MainPanel::SetStatusText(const std::string& text) { labelStatus->setText(QString::fromStdString(text)); }

void MainPanel::SetStatusVisible(bool visible) { labelStatus->setVisible(visible); }

// Replaces the whole text and shows it literally, without reading any markup in it.
void MainPanel::SetHintText(const std::string& text) { textBoxHint->setPlainText(QString::fromStdString(text)); }

void MainPanel::SetHintVisible(bool visible) { textBoxHint->setVisible(visible); }

void MainPanel::ShowFrameCount(const std::string& text) { SetAutoSizedText(labelFrames, QString::fromStdString(text)); }

void MainPanel::ShowBackground(const std::string& text) {
  SetAutoSizedText(labelBackgroundBrightness, QString::fromStdString(text));
}

// HandleSolvedPole reads this to choose between asking for a confirmation and asking for a further
// slew. Qt also reports false while a parent widget is disabled.
bool MainPanel::ConfirmPositionEnabled() const { return buttonConfirmPosition->isEnabled(); }

void MainPanel::SetConfirmPositionEnabled(bool enabled) { buttonConfirmPosition->setEnabled(enabled); }

void MainPanel::SetCheckTimerEnabled(bool enabled) {
  // The timer is gone once the window has closed.
  if (checkTimer_ == nullptr) return;
  if (enabled) {
    // Starting a timer that is already running begins its 1000 ms anew.
    checkTimer_->start();
  } else {
    checkTimer_->stop();
  }
}

void MainPanel::ShowHintDialog(const std::string& title, const std::string& text) {
  program_.ShowHintDialog(QString::fromStdString(title), QString::fromStdString(text));
}

void MainPanel::ShowHintModeless(const std::string& title, const std::string& text) {
  program_.ShowHintModeless(QString::fromStdString(title), QString::fromStdString(text));
}

// Points to one of the two member bitmaps, or is null once the window has closed.
const QImage* MainPanel::shownBitmap() const { return pictureBoxVideo->image(); }

}  // namespace corvane
