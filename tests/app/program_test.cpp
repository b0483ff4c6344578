/*
 * Checks how Program::DelayWhile treats pending events, and that the dark title bar calls decline
 * on the test platform.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "app/windows/dark_title_bar.h"
#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQtApplication(); }
};

TEST_F(ProgramTest, TheMessageWaitProcessesEventsOnlyWhileTheFlagIsSet) {
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    bool handled = false;
    // Due at once, but it fires only when events are processed.
    QTimer::singleShot(0, [&] { handled = true; });
    Program::DelayWhile(flag, 20);
    EXPECT_EQ(handled, flag);
    // Lets a timer still pending fire while the variable it refers to exists.
    testing::ProcessEventsUntil([&] { return handled; }, 1000);
  }
}

TEST_F(ProgramTest, NoDarkFrameHintWithoutAnX11WindowManager) {
  EXPECT_FALSE(IsWindows10Build(17763));
  QWidget window;
  EXPECT_FALSE(SetDarkTitleBar(&window, true));
  EXPECT_FALSE(SetDarkTitleBar(nullptr, true));
}

}  // namespace
}  // namespace corvane
