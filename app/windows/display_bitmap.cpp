/*
 * Allocates the display bitmaps and scales one into the other.
 */
#include "app/windows/display_bitmap.h"

#include <cstring>
#include <new>

namespace corvane {

QImage NewDisplayBitmap(int width, int height) {
  QImage bitmap(width, height, QImage::Format_BGR888);
  // QImage reports a failed allocation as a null image, not by throwing.
  if (bitmap.isNull()) throw std::bad_alloc();
  return bitmap;
}

// Both bitmaps must have three bytes per pixel: at width 5, 15 bytes are copied from a row that
// QImage pads to 16.
void ScaleDisplayBitmap(const QImage& from, QImage& to) {
  const QImage scaled = from.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Row by row: the two may pad their rows differently.
  const auto rowBytes = static_cast<std::size_t>(scaled.width()) * 3;
  for (int row = 0; row < scaled.height(); ++row) std::memcpy(to.scanLine(row), scaled.constScanLine(row), rowBytes);
}

}  // namespace corvane
