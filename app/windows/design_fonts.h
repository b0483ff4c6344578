#pragma once
// The windows' fonts: the design's "Segoe UI", and where that Windows font is missing the face
// that comes closest to its widths, so that the design's boxes and buttons still hold their texts.

class QWidget;

namespace corvane {

// Gives the widget and every control inside it the design's font families, keeping each one's
// size and weight.
void UseDesignFonts(QWidget& window);

}  // namespace corvane
