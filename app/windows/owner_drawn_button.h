#pragma once
// The owner-drawn button that the main window, the settings window and the hint dialog share:
// flat, black, red caption; a disabled button draws its caption itself in DimGray.

#include <QPushButton>

namespace corvane {

class OwnerDrawnButton : public QPushButton {
 public:
  explicit OwnerDrawnButton(QWidget* parent = nullptr);

 protected:
  // Buttons_Paint: the button without its caption, then the caption centred with word wrap in the
  // area being repainted, red when enabled and DimGray when disabled.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
