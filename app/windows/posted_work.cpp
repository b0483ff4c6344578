#include "app/windows/posted_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace corvane {
namespace {

// The queue owns the event, and with it the work, until it is delivered or dropped.
class WorkEvent : public QEvent {
 public:
  static const QEvent::Type kType;
  explicit WorkEvent(std::function<void()> work) : QEvent(kType), work_(std::move(work)) {}
  void Run() const { work_(); }

 private:
  std::function<void()> work_;
};

const QEvent::Type WorkEvent::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

void PostedWork::Post(std::function<void()> work) { QCoreApplication::postEvent(this, new WorkEvent(std::move(work))); }

void PostedWork::customEvent(QEvent* event) {
  if (event->type() == WorkEvent::kType) static_cast<WorkEvent*>(event)->Run();
}

}  // namespace corvane
