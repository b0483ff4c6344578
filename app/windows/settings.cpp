#include "app/windows/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPalette>
#include <QTimer>

#include "app/astronomy/stored_site.h"
#include "app/core/settings_captions.h"
#include "app/core/settings_fields.h"
#include "app/core/settings_steps.h"
#include "app/program.h"
#include "app/windows/dark_title_bar.h"
#include "app/windows/design_fonts.h"

namespace corvane {
namespace {

constexpr int kRefreshMilliseconds = 100;

// The barometric-pressure label's place for each language, in the logical pixels that Qt scales
// with the screen, so the design's numbers serve at any dpi without a scale of their own.
constexpr QPoint kPressureLabelEnglish{3, 105};
constexpr QPoint kPressureLabelChinese{10, 105};
constexpr int kSmallPointSize = 10;
constexpr int kPointSize = 12;

// A check box's box is the platform's: white with a black tick. Qt's styles fill it with the
// window's black base instead, where an unticked box does not show at all.
void ShowCheckBoxAsWhiteBox(QCheckBox& box) {
  QPalette colours = box.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
  }
  box.setPalette(colours);
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::u16string BoxText(const QLineEdit& box) { return box.displayText().toStdU16String(); }

// A message with a single OK. A question closed by its close box leaves -1 behind, which would
// offer this message a Cancel that cancels nothing.
void ShowMessage(Program& program, const HintMessage& message) {
  if (program.hintResult == -1) program.hintResult = 0;
  program.ShowHintDialog(Text(message.title), Text(message.text));
}

void SetPointSize(QWidget& widget, int pointSize) {
  QFont font = widget.font();
  font.setPointSize(pointSize);
  widget.setFont(font);
}

}  // namespace

Settings::Settings(Program& program, SharedState& state, QWidget* parent)
    : QWidget(parent),
      program_(program),
      state_(state),
      context_(program.Context()),
      mountReader_(MountReaderOf(context_)) {
  setupUi(this);
  // A window of its own also when it has an owner; made so before the dark frame is asked for,
  // which creates the native window.
  setWindowFlag(Qt::Window);
  SetDarkTitleBar(this, true);
  UseDesignFonts(*this);
  ShowCheckBoxAsWhiteBox(*checkBoxRAW);
  ShowCheckBoxAsWhiteBox(*checkBoxAutoConfirmPosition2);

  ReadCameraCenter(state_, context_.settings);
  ShowCenter();
  ShowLocation();
  ShowAtmosphere();
  checkBoxRAW->setChecked(state_.rawPreview);
  checkBoxAutoConfirmPosition2->setChecked(state_.autoConfirm);

  // Connected only now, so that filling the boxes above does not run their handlers.
  connect(checkBoxRAW, &QCheckBox::toggled, this, &Settings::checkBoxRAW_CheckedChanged);
  connect(checkBoxAutoConfirmPosition2, &QCheckBox::toggled, this,
          &Settings::checkBoxAutoConfirmPosition2_CheckedChanged);
  connect(buttonLocationAtmosphereConfirm, &QPushButton::clicked, this,
          &Settings::buttonLocationAtmosphereConfirm_Click);
  connect(buttonLocationAtmosphereCancel, &QPushButton::clicked, this, &Settings::buttonLocationAtmosphereCancel_Click);
  connect(buttonReadFromMount, &QPushButton::clicked, this, &Settings::buttonReadFromMount_Click);
  connect(buttonDefaultAtmosphere, &QPushButton::clicked, this, &Settings::ButtonDefaultAtmosphere_Click);
  connect(buttonCenterConfirm, &QPushButton::clicked, this, &Settings::buttonCenterConfirm_Click);
  connect(buttonCenterCancel, &QPushButton::clicked, this, &Settings::buttonCenterCancel_Click);
  connect(buttonTakeDarkFrame, &QPushButton::clicked, this, &Settings::buttonDarkFrame_Click);
  connect(buttonLoadLastDarkFrame, &QPushButton::clicked, this, &Settings::buttonLoadLastDarkFrame_Click);

  // The captions of the language at once, not only at the first refresh.
  SetText();
  refreshActive_ = true;
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setSingleShot(true);
  connect(refreshTimer_, &QTimer::timeout, this, &Settings::RefreshConnections);
  refreshTimer_->start(kRefreshMilliseconds);
}

// --- captions ---------------------------------------------------------------------------------

void Settings::SetText() {
  if (shownLanguage_ != program_.language || captionsDirty_) {
    shownLanguage_ = program_.language;
    captionsDirty_ = false;
    ShowCaptions();
  }
  buttonLocationAtmosphereCancel->setVisible(editingLocation_);
  const DarkFrameButton darkFrame = DarkFrameButtonFor(state_, program_.language);
  buttonTakeDarkFrame->setEnabled(darkFrame.enabled);
  buttonTakeDarkFrame->setText(Text(darkFrame.caption));
}

void Settings::ShowCaptions() {
  const auto captions = SettingsCaptionsFor(program_.language, editingLocation_, editingCenter_);
  if (!captions) return;
  setWindowTitle(Text(captions->window));
  checkBoxRAW->setText(Text(captions->rawImage));
  checkBoxAutoConfirmPosition2->setText(Text(captions->autoConfirmPosition2));
  groupBoxLocation->setTitle(Text(captions->siteLocation));
  labelLatitude->setText(Text(captions->latitude));
  labelLongitude->setText(Text(captions->longitude));
  labelTemperature->setText(Text(captions->temperature));
  labelBarometricPressure->setText(Text(captions->barometricPressure));
  buttonLocationAtmosphereConfirm->setText(Text(captions->locationConfirm));
  buttonLocationAtmosphereCancel->setText(Text(captions->locationCancel));
  buttonReadFromMount->setText(Text(captions->readFromMount));
  buttonDefaultAtmosphere->setText(Text(captions->defaultAtmosphere));
  groupBoxDarkFrame->setTitle(Text(captions->darkFrame));
  buttonLoadLastDarkFrame->setText(Text(captions->loadLastDarkFrame));
  groupBoxCameraCenter->setTitle(Text(captions->cameraCenter));
  buttonCenterConfirm->setText(Text(captions->centerConfirm));
  buttonCenterCancel->setText(Text(captions->centerCancel));

  const bool chinese = program_.language == 1;
  labelBarometricPressure->move(chinese ? kPressureLabelChinese : kPressureLabelEnglish);
  const int pointSize = chinese ? kPointSize : kSmallPointSize;
  SetPointSize(*labelBarometricPressure, pointSize);
  SetPointSize(*buttonReadFromMount, pointSize);
  SetPointSize(*buttonDefaultAtmosphere, pointSize);
}

void Settings::RefreshConnections() {
  SetText();
  if (refreshActive_ && refreshTimer_ != nullptr) refreshTimer_->start(kRefreshMilliseconds);
}

// --- shown values -----------------------------------------------------------------------------

void Settings::ShowLocation() {
  maskedTextBoxLatitude->setText(Text(FormatLatitude(state_.latitude)));
  maskedTextBoxLongitude->setText(Text(FormatLongitude(state_.longitude)));
}

void Settings::ShowAtmosphere() {
  maskedTextBoxTemperature->setText(Text(FormatTemperature(state_.temperature)));
  maskedTextBoxBarometricPressure->setText(Text(FormatPressure(state_.barometricPressure)));
}

void Settings::ShowCenter() {
  maskedTextBoxX->setText(Text(FormatCenterTenths(state_.centerX)));
  maskedTextBoxY->setText(Text(FormatCenterTenths(state_.centerY)));
}

// --- site and atmosphere ----------------------------------------------------------------------

void Settings::ToggleLocationEditing() {
  editingLocation_ = !editingLocation_;
  captionsDirty_ = true;
  for (QLineEdit* box :
       {maskedTextBoxLatitude, maskedTextBoxLongitude, maskedTextBoxTemperature, maskedTextBoxBarometricPressure}) {
    box->setEnabled(editingLocation_);
  }
}

void Settings::buttonLocationAtmosphereConfirm_Click() {
  ToggleLocationEditing();
  if (editingLocation_) return;
  const SiteEntry entry{BoxText(*maskedTextBoxLatitude), BoxText(*maskedTextBoxLongitude),
                        BoxText(*maskedTextBoxTemperature), BoxText(*maskedTextBoxBarometricPressure)};
  const SiteEntryOutcome outcome = ConfirmSiteAndAtmosphere(state_, context_, entry);
  // Refused entries are replaced by the kept values.
  ShowLocation();
  ShowAtmosphere();
  if (outcome.latitudeRefused) ShowMessage(program_, InvalidLatitudeHint(program_.language));
  if (outcome.longitudeRefused) ShowMessage(program_, InvalidLongitudeHint(program_.language));
}

void Settings::buttonLocationAtmosphereCancel_Click() {
  ShowLocation();
  ToggleLocationEditing();
}

void Settings::ButtonDefaultAtmosphere_Click() {
  RestoreDefaultAtmosphere(state_, context_);
  ShowAtmosphere();
}

void Settings::buttonReadFromMount_Click() {
  buttonReadFromMount->setEnabled(false);
  // The wait and the message process events, so the user may close this window meanwhile; it is
  // then freed only once this handler has ended (closeEvent). What the read needs is copied off the
  // window all the same, in case its owner goes first.
  readingFromMount_ = true;
  const QPointer<Settings> window(this);
  Program& program = program_;
  const ProgramContext context = context_;
  const MountReader reader = mountReader_;
  const MountReadOutcome outcome = ReadSiteFromMount(state_, context, reader, ProcessPendingQtEvents);
  if (window) {
    // After a read that succeeded the button stays disabled until the window is opened again.
    if (outcome == MountReadOutcome::Succeeded) {
      ShowLocation();
    } else {
      buttonReadFromMount->setEnabled(true);
    }
  }
  if (const auto hint = MountReadHint(outcome, program.language)) ShowMessage(program, *hint);
  if (!window) return;
  readingFromMount_ = false;
  if (closed_) deleteLater();
}

// --- rotation centre --------------------------------------------------------------------------

void Settings::ToggleCenterEditing() {
  editingCenter_ = !editingCenter_;
  captionsDirty_ = true;
  maskedTextBoxX->setEnabled(editingCenter_);
  maskedTextBoxY->setEnabled(editingCenter_);
}

void Settings::buttonCenterConfirm_Click() {
  ToggleCenterEditing();
  if (editingCenter_) return;
  ConfirmCenter(state_, context_, BoxText(*maskedTextBoxX), BoxText(*maskedTextBoxY));
  // What is shown is what was kept: the clamped centre, or the old one when the entry was refused.
  ShowCenter();
}

void Settings::buttonCenterCancel_Click() {
  if (editingCenter_) {
    ReadCameraCenter(state_, context_.settings);
    ShowCenter();
    ToggleCenterEditing();
    return;
  }
  ClearCenter(state_, context_);
  ShowCenter();
}

// --- dark frame -------------------------------------------------------------------------------

void Settings::buttonDarkFrame_Click() {
  ShowMessage(program_, CoverCameraHint(program_.language));
  RequestDarkFrame(state_);
}

void Settings::buttonLoadLastDarkFrame_Click() {
  if (state_.darkFramePresent) {
    program_.hintResult = -1;
    const HintMessage question = OverwriteDarkFrameQuestion(program_.language);
    program_.ShowHintDialog(Text(question.title), Text(question.text));
    if (program_.hintResult != 0) return;
  }
  RequestDarkFrameLoad(state_);
}

// --- check boxes ------------------------------------------------------------------------------

void Settings::checkBoxRAW_CheckedChanged(bool ticked) { SetRawPreview(state_, ticked); }

void Settings::checkBoxAutoConfirmPosition2_CheckedChanged(bool ticked) { SetAutoConfirm(state_, context_, ticked); }

// --- closing ----------------------------------------------------------------------------------

void Settings::closeEvent(QCloseEvent* event) {
  Settings_FormClosed();
  QWidget::closeEvent(event);
  // Freed at once unless a mount read waits inside one of its handlers, which then frees it.
  if (!readingFromMount_) deleteLater();
}

void Settings::Settings_FormClosed() {
  closed_ = true;
  state_.settingsOpen = false;
  refreshActive_ = false;
  if (refreshTimer_ == nullptr) return;
  refreshTimer_->stop();
  delete refreshTimer_;
  refreshTimer_ = nullptr;
}

}  // namespace corvane
