#pragma once
// Work handed to the thread of a Qt object, to run there once its event loop comes round; the
// caller does not wait. Work still queued when the object goes is dropped with it.

#include <QObject>
#include <functional>

namespace corvane {

class PostedWork : public QObject {
 public:
  explicit PostedWork(QObject* parent = nullptr) : QObject(parent) {}

  // Safe from any thread.
  void Post(std::function<void()> work);

 protected:
  void customEvent(QEvent* event) override;
};

}  // namespace corvane
