#include "app/windows/main_window_loop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/windows/posted_work.h"

namespace corvane {
namespace {

// Ends the loop once a close of the watched window has taken effect; a refused close changes
// nothing.
class QuitWhenClosed : public QObject {
 public:
  explicit QuitWhenClosed(QWidget& window) : window_(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      afterClose_.Post([this] {
        if (window_ == nullptr || !window_->isVisible()) QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  PostedWork afterClose_;  // runs once the close has taken effect
};

}  // namespace

int RunUntilClosed(QWidget& mainWindow) {
  QApplication::setQuitOnLastWindowClosed(false);
  QuitWhenClosed quitWhenClosed(mainWindow);
  mainWindow.show();
  return QApplication::exec();
}

}  // namespace corvane
