// The main window's ignore-mask drawing: the two mask buttons and the live image's mouse.

#include <QMouseEvent>

#include "app/windows/main_panel.h"

namespace corvane {

void MainPanel::ButtonDrawMask_Click() {}

void MainPanel::ButtonClearMask_Click() {}

void MainPanel::PictureBoxVideo_MouseClick(QMouseEvent&) {}

void MainPanel::PictureBoxVideo_MouseMove(QMouseEvent&) {}

void MainPanel::PictureBoxVideo_MouseHover() {}

}  // namespace corvane
