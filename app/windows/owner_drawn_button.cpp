#include "app/windows/owner_drawn_button.h"

#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvane {
namespace {

const QColor kDisabledCaptionColour(105, 105, 105);  // DimGray

}  // namespace

OwnerDrawnButton::OwnerDrawnButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setAutoFillBackground(true);
  QPalette colours = palette();
  for (const auto role : {QPalette::Button, QPalette::Window, QPalette::Base}) colours.setColor(role, Qt::black);
  colours.setColor(QPalette::ButtonText, Qt::red);
  colours.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledCaptionColour);
  setPalette(colours);
}

void OwnerDrawnButton::paintEvent(QPaintEvent* event) {
  if (isEnabled()) {
    QPushButton::paintEvent(event);
    return;
  }
  // The style draws a caption on one line: draw the button bare and the caption wrapped.
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  QStylePainter painter(this);
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setFont(font());
  painter.setPen(kDisabledCaptionColour);
  painter.drawText(event->rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace corvane
