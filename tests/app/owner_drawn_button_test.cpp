/*
 * Paints OwnerDrawnButton without showing a window and judges it by the pixels of the grabbed
 * image. Paint builds a button per call, so state does not pass between tests. CountInk sorts the
 * pixels by colour, which tells enabled from disabled captions, and the wrapping test counts bands
 * of bright rows instead.
 */
#include "app/windows/owner_drawn_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

struct InkCount {
  int red = 0;
  int dimGray = 0;
};

// Counts the pixels of each caption colour; anti-aliased edges count as the nearest caption colour.
InkCount CountInk(const QImage& image) {
  InkCount count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Near-black goes first because it would pass the grey test below: (10, 10, 10) has equal
      // channels.
      if (pixel.red() < 30 && pixel.green() < 30 && pixel.blue() < 30) continue;
      const bool grey = std::abs(pixel.red() - pixel.green()) < 12 && std::abs(pixel.green() - pixel.blue()) < 12;
      if (grey) {
        // (105, 105, 105) lands here. (200, 0, 0) counts as red, since 200 > 20, while (120, 60,
        // 60) counts as neither, since 120 is below 140.
        ++count.dimGray;
      } else if (pixel.red() > 2 * (pixel.green() + 10) && pixel.red() > 2 * (pixel.blue() + 10)) {
        ++count.red;
      }
    }
  }
  return count;
}

class OwnerDrawnButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQtApplication(); }

  static QImage Paint(const QString& caption, int pointSize, QSize size, bool enabled) {
    OwnerDrawnButton button;
    button.setText(caption);
    button.setFont(QFont("Segoe UI", pointSize));
    button.resize(size);
    button.setEnabled(enabled);
    return button.grab().toImage();
  }
};

TEST_F(OwnerDrawnButtonTest, EnabledCaptionsAreRedAndDisabledOnesDimGray) {
  const InkCount enabled = CountInk(Paint("Connect", 12, {140, 40}, true));
  EXPECT_GT(enabled.red, 20);
  EXPECT_EQ(enabled.dimGray, 0);

  const InkCount disabled = CountInk(Paint("Connect", 12, {140, 40}, false));
  EXPECT_GT(disabled.dimGray, 20);
  EXPECT_EQ(disabled.red, 0);
}

TEST_F(OwnerDrawnButtonTest, ACaptionTooWideForOneLineWrapsEnabledOrNot) {
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    const QImage image = Paint("Read Latitude and Longitude from Mount", 10, {120, 60}, enabled);

    // Each line of the caption is a band of inked rows; blank rows part the bands.
    int bands = 0;
    bool previousInked = false;
    for (int y = 0; y < image.height(); ++y) {
      bool inked = false;
      // value() is the largest channel, so one threshold serves the red and the grey caption
      // alike.
      for (int x = 0; x < image.width() && !inked; ++x) inked = image.pixelColor(x, y).value() > 60;
      if (inked && !previousInked) ++bands;
      previousInked = inked;
    }
    EXPECT_GE(bands, 2);
  }
}

}  // namespace
}  // namespace corvane
