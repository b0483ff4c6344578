#include "app/windows/design_fonts.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace corvane {
namespace {

// DejaVu Sans, Qt's usual stand-in, is about 15 % wider: a cut-off "+" in a latitude box reads as
// a "-". Its condensed face keeps the design's widths.
const QStringList kDesignFontFamilies{QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans Condensed")};

void UseDesignFamilies(QWidget& widget) {
  QFont font = widget.font();
  font.setFamilies(kDesignFontFamilies);
  widget.setFont(font);
}

}  // namespace

void UseDesignFonts(QWidget& window) {
  // A form gives every control a font of its own, so each gets the families.
  UseDesignFamilies(window);
  for (QWidget* control : window.findChildren<QWidget*>()) UseDesignFamilies(*control);
}

}  // namespace corvane
