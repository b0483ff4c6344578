#include "app/windows/settings.h"

#include <QCloseEvent>
#include <QTimer>

#include "app/program.h"

namespace corvane {

Settings::Settings(Program& program, SharedState& state, QWidget* parent)
    : QWidget(parent), program_(program), state_(state), context_(program.Context()),
      mountReader_(MountReaderOf(context_)) {
  setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
}

Settings::~Settings() = default;

void Settings::checkBoxRAW_CheckedChanged(bool) {}
void Settings::checkBoxAutoConfirmPosition2_CheckedChanged(bool) {}
void Settings::buttonLocationAtmosphereConfirm_Click() {}
void Settings::buttonLocationAtmosphereCancel_Click() {}
void Settings::buttonReadFromMount_Click() {}
void Settings::ButtonDefaultAtmosphere_Click() {}
void Settings::buttonCenterConfirm_Click() {}
void Settings::buttonCenterCancel_Click() {}
void Settings::buttonDarkFrame_Click() {}
void Settings::buttonLoadLastDarkFrame_Click() {}
void Settings::SetText() {}
void Settings::RefreshConnections() {}
void Settings::ShowCaptions() {}
void Settings::ShowLocation() {}
void Settings::ShowAtmosphere() {}
void Settings::ShowCenter() {}
void Settings::ToggleLocationEditing() {}
void Settings::ToggleCenterEditing() {}

void Settings::closeEvent(QCloseEvent* event) {
  Settings_FormClosed();
  QWidget::closeEvent(event);
}

void Settings::Settings_FormClosed() { state_.settingsOpen = false; }

}  // namespace corvane
