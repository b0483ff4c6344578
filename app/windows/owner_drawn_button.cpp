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
  // The style draws a caption on one line, and a caption too wide for its button, enabled or not,
  // must wrap rather than be cut: draw the button bare and the caption wrapped.
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  QStylePainter painter(this);
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setFont(font());
  painter.setPen(isEnabled() ? QColor(Qt::red) : kDisabledCaptionColour);
  painter.drawText(event->rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace corvane
