#pragma once
// The main window's live image: shows one bitmap scaled to fit, keeping its aspect, on a dim-grey
// ground, and hands its mouse events to the window's handlers.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class QMouseEvent;

namespace corvane {

class VideoPictureBox : public QWidget {
 public:
  explicit VideoPictureBox(QWidget* parent = nullptr);

  // Shows the bitmap, which the caller keeps alive and unshared so that it can write into it in
  // place; null shows the ground. Call again after writing to repaint.
  void SetImage(const QImage* image);
  const QImage* image() const { return image_; }

  // A press and release of a button inside the box.
  std::function<void(QMouseEvent&)> onMouseClick;
  // Every move of the cursor over the box, with or without a button held.
  std::function<void(QMouseEvent&)> onMouseMove;
  // Once per visit, when the cursor has rested on the box for the hover time.
  std::function<void()> onMouseHover;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const QImage* image_ = nullptr;
  QTimer hoverTimer_;
  bool hovered_ = false;
  bool pressedInside_ = false;
};

}  // namespace corvane
