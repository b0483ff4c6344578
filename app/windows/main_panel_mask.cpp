// The main window's ignore-mask drawing: the two mask buttons and the live image's mouse. What
// they do to the mask is app/core/ignore_mask's; here the cursor only becomes a picture pixel.

#include <QCursor>
#include <QMouseEvent>

#include "app/core/ignore_mask.h"
#include "app/windows/main_panel.h"

namespace corvane {
namespace {

// The cursor read in the picture box's own coordinates stays right under any window frame,
// title bar or dpi.
void FollowCursorWhileDrawing(SharedState& state, const QWidget& pictureBox) {
  if (!state.maskDrawing) return;
  const QPoint inPicture = pictureBox.mapFromGlobal(QCursor::pos());
  UpdateMaskCursor(state, FramePointInPicture(state, inPicture.x(), inPicture.y()));
}

}  // namespace

void MainPanel::ButtonDrawMask_Click() {
  ToggleMaskDrawing(state_);
  SetText();
}

void MainPanel::ButtonClearMask_Click() {
  buttonClearMask->hide();
  buttonDrawMask->setFocus();
  ClearIgnoreMask(state_);
}

// The corner is where the cursor was last followed, not where the click happened.
void MainPanel::PictureBoxVideo_MouseClick(QMouseEvent&) {
  if (ClickMaskCorner(state_) == MaskClick::RectangleAdded) buttonClearMask->show();
}

void MainPanel::PictureBoxVideo_MouseMove(QMouseEvent&) { FollowCursorWhileDrawing(state_, *pictureBoxVideo); }

void MainPanel::PictureBoxVideo_MouseHover() { FollowCursorWhileDrawing(state_, *pictureBoxVideo); }

}  // namespace corvane
