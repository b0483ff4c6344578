/*
 * Sets up the shared Qt application and the two ways tests drive it: pumping events until a
 * condition holds, and acting on modal windows from a timer. The timer works because a modal
 * window runs an event loop of its own.
 */
#include "tests/app/qt_test_application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "tests/support/temporary_folder.h"

namespace corvane::testing {
namespace {

// Holds the home of the whole run, so it goes only at exit, after every test.
const std::filesystem::path& ScratchRoot() {
  static const TemporaryFolder root;
  return root.path();
}

}  // namespace

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  const std::filesystem::path home = ScratchRoot() / "home";
  std::filesystem::create_directories(home);
  // The variables must be set before QApplication is built, which reads the platform name then.
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("CORVANE_MACHINE_REGISTRY", (home / "machine.reg").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because QApplication keeps referring to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt must not be torn down among the static destructors at exit.
  new QApplication(argc, argv);
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int limitMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    // One last test, so a condition met by the final round of events still counts.
    if (clock.elapsed() >= limitMilliseconds) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

class ModalWindowWatcher::Poller : public QTimer {
 public:
  Poller(ModalWindowWatcher& owner, std::function<void(QWidget&)> action) : owner_(owner), action_(std::move(action)) {
    connect(this, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // handled_ turns null when its window is destroyed, so a later window at the same address is
      // not mistaken for it.
      if (modal == nullptr || !modal->isVisible() || modal == handled_) return;
      handled_ = modal;
      ++owner_.windowsSeen_;
      action_(*modal);
    });
    start(5);
  }

 private:
  ModalWindowWatcher& owner_;
  std::function<void(QWidget&)> action_;
  QPointer<QWidget> handled_;
};

ModalWindowWatcher::ModalWindowWatcher(std::function<void(QWidget&)> action)
    : poller_(new Poller(*this, std::move(action))) {}

ModalWindowWatcher::~ModalWindowWatcher() { delete poller_; }

}  // namespace corvane::testing
