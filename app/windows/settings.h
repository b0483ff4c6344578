#pragma once
// The settings window: the site, the atmosphere, the rotation centre, the dark-frame requests and
// the two preview boxes. Its controls come from settings.ui; each handler calls one plain step of
// app/core on the shared state and shows the outcome. It frees itself when closed, so whoever
// keeps it keeps a QPointer.

#include <QPointer>
#include <QWidget>

#include "app/core/mount_read.h"
#include "app/core/program_context.h"
#include "app/core/shared_state.h"
#include "ui_settings.h"

class QTimer;

namespace corvane {

class Program;

class Settings : public QWidget, public Ui::Settings {
 public:
  // Builds the window and fills it from the state and the stored centre. Clears
  // state.settingsOpen when it closes.
  Settings(Program& program, SharedState& state, QWidget* parent = nullptr);

  // What the mount read starts, checks and waits for; tests give a stand-in reader, another
  // library name or a shorter wait.
  void SetMountReader(const MountReader& reader) { mountReader_ = reader; }

  // --- handlers of the controls --------------------------------------------------------
  void checkBoxRAW_CheckedChanged(bool ticked);
  void checkBoxAutoConfirmPosition2_CheckedChanged(bool ticked);
  void buttonLocationAtmosphereConfirm_Click();
  void buttonLocationAtmosphereCancel_Click();
  void buttonReadFromMount_Click();
  void ButtonDefaultAtmosphere_Click();
  void buttonCenterConfirm_Click();
  void buttonCenterCancel_Click();
  void buttonDarkFrame_Click();
  void buttonLoadLastDarkFrame_Click();

  // Captions for the program's language (again when a handler asked for it) and the dark-frame
  // button's state and countdown; what the 100 ms refresh runs.
  void SetText();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RefreshConnections();
  void ShowCaptions();
  void ShowLocation();
  void ShowAtmosphere();
  void ShowCenter();
  void ToggleLocationEditing();
  void ToggleCenterEditing();
  void Settings_FormClosed();

  Program& program_;
  SharedState& state_;
  ProgramContext context_;
  MountReader mountReader_;

  int shownLanguage_ = 99;  // no caption set yet
  bool editingCenter_ = false;
  bool editingLocation_ = false;
  bool captionsDirty_ = false;
  bool refreshActive_ = false;
  QTimer* refreshTimer_ = nullptr;
  bool readingFromMount_ = false;  // the mount read's wait is under way
  bool closed_ = false;
};

}  // namespace corvane
