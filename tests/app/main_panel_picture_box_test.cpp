// The live image's mouse: what reaches the main window's handlers, and the hover once per visit.
#include "app/windows/video_picture_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

// Feeds synthetic events to a lone picture box of 200 by 100 and counts its callbacks. Events are
// delivered synchronously, so click and move counts are current as soon as Send returns; the hover
// needs the event loop to run.
class VideoPictureBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQtApplication(); }

  VideoPictureBoxTest() {
    box.resize(200, 100);
    box.onMouseClick = [this](QMouseEvent&) { ++clicks; };
    box.onMouseMove = [this](QMouseEvent&) { ++moves; };
    box.onMouseHover = [this] { ++hovers; };
  }

  void Send(QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, box.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &event);
  }

  void Enter() {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&box, &event);
  }

  void Leave() {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &event);
  }

  VideoPictureBox box;
  int clicks = 0;
  int moves = 0;
  int hovers = 0;
};

TEST_F(VideoPictureBoxTest, AClickIsAPressAndAReleaseInsideTheBox) {
  struct Case {
    const char* name;
    bool press;
    QPointF releaseAt;
    int clicks;
  };
  // The box is 200 wide, so a release at x 250 falls outside. The cases share one box: the last
  // also shows that the outside release before it ended that press, since a press still remembered
  // would now count as a click.
  const Case cases[] = {
      {"inside", true, {150, 50}, 1},
      {"released outside", true, {250, 50}, 0},
      {"release without a press", false, {150, 50}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    if (c.press) Send(QEvent::MouseButtonPress, {10, 10});
    Send(QEvent::MouseButtonRelease, c.releaseAt);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(VideoPictureBoxTest, EveryMoveReachesTheWindowAndAVisitHoversOnce) {
  Enter();
  Send(QEvent::MouseMove, {20, 20});
  Send(QEvent::MouseMove, {21, 20});
  EXPECT_EQ(moves, 2);
  EXPECT_TRUE(testing::ProcessEventsUntil([&] { return hovers == 1; }, 2000));
  Send(QEvent::MouseMove, {22, 20});
  // The condition is never true, so events are processed for the whole 600 ms, giving a wrong
  // second hover time to arrive.
  testing::ProcessEventsUntil([] { return false; }, 600);
  EXPECT_EQ(hovers, 1);

  // Leaving ends the visit, and the next entry earns a new hover without any move.
  Leave();
  Enter();
  EXPECT_TRUE(testing::ProcessEventsUntil([&] { return hovers == 2; }, 2000));
}

}  // namespace
}  // namespace corvane
