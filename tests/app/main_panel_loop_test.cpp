// The message loop lasts as long as the main window, whatever hint is still open beside it.
#include "app/windows/main_window_loop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include "app/program.h"
#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

constexpr int kHangingLoopExitCode = 99;

// Runs the loop on the window with a guard that ends a loop that would otherwise hang.
int RunGuarded(QWidget& window) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kHangingLoopExitCode); });
  guard.start(5000);
  return RunUntilClosed(window);
}

class MainWindowLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQtApplication(); }
};

TEST_F(MainWindowLoop, EndsWhenTheWindowClosesAlsoWhileAModelessHintIsOpen) {
  for (const bool hintOpen : {false, true}) {
    SCOPED_TRACE(hintOpen);
    Program program;
    QWidget window;
    if (hintOpen) program.ShowHintModeless("Hint", "Camera disconnected!");
    QTimer::singleShot(50, &window, [&] { window.close(); });
    EXPECT_EQ(RunGuarded(window), 0);
    EXPECT_FALSE(window.isVisible());
    for (QWidget* other : QApplication::topLevelWidgets()) other->close();
  }
}

// A window that refuses to close keeps the loop running.
class StubbornWindow : public QWidget {
 public:
  bool refuse = true;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuse) {
      event->ignore();
      refuse = false;
    }
  }
};

TEST_F(MainWindowLoop, ARefusedCloseLeavesTheLoopRunning) {
  StubbornWindow window;
  int closes = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    ++closes;
    window.close();
  });
  closer.start(30);
  EXPECT_EQ(RunGuarded(window), 0);
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace corvane
