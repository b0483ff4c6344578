#pragma once
// The one Qt application object of the window tests: headless, with the user's folders pointed
// at a scratch folder so that no test touches the real home.

#include <functional>

class QWidget;

namespace corvane::testing {

// Creates the application on first use.
void EnsureQtApplication();

// Waits, processing events, until the condition holds or the limit passes; the result of the
// last test of the condition.
bool ProcessEventsUntil(const std::function<bool()>& condition, int limitMilliseconds);

// While it lives, calls the action once on every modal window that the code under test shows
// (the action answers or closes it, so a test never hangs on a dialog) and counts them.
class ModalWindowWatcher {
 public:
  explicit ModalWindowWatcher(std::function<void(QWidget&)> action);
  ~ModalWindowWatcher();
  ModalWindowWatcher(const ModalWindowWatcher&) = delete;
  ModalWindowWatcher& operator=(const ModalWindowWatcher&) = delete;

  int windowsSeen() const { return windowsSeen_; }

 private:
  class Poller;
  Poller* poller_;
  int windowsSeen_ = 0;
};

}  // namespace corvane::testing
