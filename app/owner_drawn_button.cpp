/*
 * Shows a flat black button with a red caption, and paints the disabled state itself so that the
 * caption keeps a fixed grey. The palette set in the constructor serves the enabled state, which
 * goes through Qt's ordinary painting.
 */
#include "app/owner_drawn_button.h"

#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvane {

OwnerDrawnButton::OwnerDrawnButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setAutoFillBackground(true);
  QPalette colours = palette();
  for (const auto role : {QPalette::Button, QPalette::Window, QPalette::Base}) colours.setColor(role, Qt::black);
  colours.setColor(QPalette::ButtonText, Qt::red);
  colours.setColor(QPalette::Disabled, QPalette::ButtonText, DisabledCaptionColour());
  setPalette(colours);
}

QColor OwnerDrawnButton::DisabledCaptionColour() { return QColor(105, 105, 105); }  // DimGray

void OwnerDrawnButton::paintEvent(QPaintEvent* event) {
  if (isEnabled()) {
    QPushButton::paintEvent(event);
    return;
  }
  // The style would draw the caption in its own disabled colour; draw the button bare instead.
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clears only the copy in the style option; text() still holds the caption, which is drawn below
  // over the bare button.
  option.text.clear();
  QStylePainter painter(this);
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setFont(font());
  painter.setPen(DisabledCaptionColour());
  painter.drawText(event->rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace corvane
