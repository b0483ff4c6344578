#include "app/windows/video_picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvane {
namespace {

// How long the cursor must rest before a hover is reported, as the desktop's default.
constexpr int kHoverMilliseconds = 400;

}  // namespace

VideoPictureBox::VideoPictureBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  hoverTimer_.setSingleShot(true);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] {
    hovered_ = true;
    if (onMouseHover) onMouseHover();
  });
}

void VideoPictureBox::SetImage(const QImage* image) {
  image_ = image;
  update();
}

void VideoPictureBox::paintEvent(QPaintEvent*) {
  if (image_ == nullptr) return;
  QSize shown = image_->size();
  shown.scale(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  QPainter painter(this);
  // The window hands over a bitmap of the box's own size; anything else is a passing moment.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, *image_);
}

void VideoPictureBox::mousePressEvent(QMouseEvent*) { pressedInside_ = true; }

void VideoPictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressedInside_ && rect().contains(event->position().toPoint());
  pressedInside_ = false;
  if (click && onMouseClick) onMouseClick(*event);
}

void VideoPictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (!hovered_) hoverTimer_.start(kHoverMilliseconds);
  if (onMouseMove) onMouseMove(*event);
}

void VideoPictureBox::enterEvent(QEnterEvent*) {
  hovered_ = false;
  hoverTimer_.start(kHoverMilliseconds);
}

void VideoPictureBox::leaveEvent(QEvent*) {
  hoverTimer_.stop();
  hovered_ = false;
}

}  // namespace corvane
