// The main window's mask drawing headless: the two buttons, and the live image's mouse events
// with the screen cursor put where a user would hold it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "app/windows/main_panel.h"
#include "tests/app/main_panel_fixture.h"

namespace corvane::testing {
namespace {

// Drives the mask through mouse events sent straight to the picture box. MoveTo leaves the screen
// cursor in place, and Click takes its position from there, so a Click without a MoveTo lands on
// the last point.
class MainPanelMask : public MainPanelTest {
 protected:
  // The cursor moves onto pixel (x, y) of the picture box, in the box's own coordinates.
  void MoveTo(int x, int y) {
    const QPoint local(x, y);
    const QPoint global = window_->pictureBoxVideo->mapToGlobal(local);
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window_->pictureBoxVideo, &move);
  }

  // A click where the cursor is.
  void Click() {
    const QPoint local = window_->pictureBoxVideo->mapFromGlobal(QCursor::pos());
    const QPoint global = QCursor::pos();
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->pictureBoxVideo, &press);
    // As in a real release, the left button is the one that changed but no longer counts as held;
    // in the press it is both.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window_->pictureBoxVideo, &release);
  }

  void ClickAt(int x, int y) {
    MoveTo(x, y);
    Click();
  }

  int MarkedPixels() const {
    return static_cast<int>(std::count(state_->ignoreMask.begin(), state_->ignoreMask.end(), 1));
  }
  // Row first, then column, the reverse of the x, y order that MoveTo takes.
  std::pair<int, int> Cursor() const { return {state_->mouseRow, state_->mouseColumn}; }
};

TEST_F(MainPanelMask, DrawMaskSwitchesDrawingAndItsCaptionInEitherLanguage) {
  struct Case {
    std::string language;
    std::string drawing, notDrawing;
  };
  for (const Case& testCase : std::vector<Case>{{"0", "End Draw", "Draw Mask"}, {"1", "停止绘制", "绘制忽略区"}}) {
    SCOPED_TRACE(testCase.language);
    // The language is read when the program starts, so each language needs a new start with its
    // own stored value.
    StartOver();
    Store("Language", testCase.language);
    MainPanel& window = MakeWindow();
    window.buttonDrawMask->click();
    EXPECT_TRUE(state_->maskDrawing);
    EXPECT_EQ(window.buttonDrawMask->text().toStdString(), testCase.drawing);
    window.buttonDrawMask->click();
    EXPECT_FALSE(state_->maskDrawing);
    EXPECT_EQ(window.buttonDrawMask->text().toStdString(), testCase.notDrawing);
  }
}

TEST_F(MainPanelMask, CursorBecomesTheFramePixelUnderItAtEachZoomStep) {
  struct Case {
    std::string name;
    int zoomStep;
    QPoint inPicture;  // relative to the picture box's bottom-right pixel when fromBottomRight
    bool fromBottomRight;
    std::pair<int, int> expected;
  };
  // The expected pixel is the box position divided by the scale, rounded down and kept inside the
  // frame. At the 80% step the box is 1056 wide for 1280 columns, a scale of 0.825: x 100 gives
  // 121.2, so column 121, and y 50 gives 60.6, so row 60. At the 60% step the scale is 0.65, and
  // the same point gives column 153 and row 76.
  const std::vector<Case> cases = {
      {"100% top-left", 0, {0, 0}, false, {0, 0}},
      {"100% bottom-right", 0, {0, 0}, true, {959, 1279}},
      {"80% bottom-right", 1, {0, 0}, true, {958, 1278}},
      {"80% inside", 1, {100, 50}, false, {60, 121}},
      {"60% bottom-right", 2, {0, 0}, true, {958, 1278}},
      {"60% inside", 2, {100, 50}, false, {76, 153}},
      {"left of and above the image", 0, {-8, -31}, false, {0, 0}},
      {"beyond the image", 2, {300, 200}, true, {959, 1279}},
  };
  MainPanel& window = MakeWindow();
  window.buttonDrawMask->click();
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    window.comboBoxZoom->setCurrentIndex(testCase.zoomStep);
    const QSize box = window.pictureBoxVideo->size();
    const QPoint corner = testCase.fromBottomRight ? QPoint(box.width() - 1, box.height() - 1) : QPoint(0, 0);
    MoveTo(corner.x() + testCase.inPicture.x(), corner.y() + testCase.inPicture.y());
    EXPECT_EQ(Cursor(), testCase.expected);
  }

  window.buttonDrawMask->click();
  MoveTo(10, 10);
  // The last case of the table left the cursor at (959, 1279); with drawing switched off the move
  // to (10, 10) must not replace it.
  EXPECT_EQ(Cursor(), (std::pair<int, int>{959, 1279})) << "not drawing: the cursor is not followed";
}

TEST_F(MainPanelMask, TwoClicksMarkARectangleAndOfferClearMask) {
  MainPanel& window = MakeWindow();
  ClickAt(10, 10);
  EXPECT_FALSE(state_->maskCornerSet) << "a click while not drawing does nothing";

  window.buttonDrawMask->click();
  ClickAt(210, 110);
  EXPECT_TRUE(state_->maskCornerSet);
  // The second corner lies above and to the left of the first, so the rectangle must come out the
  // same whichever corner is placed first.
  MoveTo(200, 100);
  EXPECT_EQ(state_->rubberBandRow, 100);
  EXPECT_EQ(state_->rubberBandColumn, 200);
  EXPECT_TRUE(window.buttonClearMask->isHidden());
  Click();
  EXPECT_FALSE(state_->maskCornerSet);
  // Both corners belong to the rectangle: rows 100 to 110 and columns 200 to 210 are 11 each,
  // which makes 121 pixels. At 100% a box position is also the frame pixel.
  EXPECT_EQ(MarkedPixels(), 11 * 11);
  EXPECT_FALSE(window.buttonClearMask->isHidden());
}

TEST_F(MainPanelMask, ClearMaskWhileACornerIsPlacedKeepsTheRectangleBeingDrawn) {
  MainPanel& window = MakeWindow();
  window.buttonDrawMask->click();
  ClickAt(10, 10);
  ClickAt(20, 20);
  // The first two clicks completed a rectangle, so this third one places the first corner of
  // another, and it is still pending when the mask is cleared.
  ClickAt(300, 400);
  window.buttonClearMask->click();
  EXPECT_EQ(MarkedPixels(), 0);
  EXPECT_TRUE(window.buttonClearMask->isHidden());
  EXPECT_EQ(window.focusWidget(), window.buttonDrawMask);
  EXPECT_TRUE(state_->maskCornerSet);
  EXPECT_TRUE(state_->maskDrawing);

  // Completes the rectangle with the corner that survived the clearing. Had that corner been
  // dropped, this click would only place a new one and nothing would be marked.
  ClickAt(300, 400);
  EXPECT_EQ(MarkedPixels(), 1) << "two clicks on one point mark one pixel";
  EXPECT_FALSE(window.buttonClearMask->isHidden());
}

}  // namespace
}  // namespace corvane::testing
