// A capture run through the real main window: the scripted camera delivers a simulated frame of
// the northern pole region, the run solves it and shows it, and closing the window ends the run.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/windows/main_panel.h"
#include "app/windows/show_hint.h"
#include "tests/app/main_panel_fixture.h"
#include "tests/app/qt_test_application.h"
#include "tests/support/sample_skies.h"
#include "tests/support/scripted_camera.h"
#include "tests/support/sky_simulator.h"

namespace corvane::testing {
namespace {

// The reads during which the window is grabbed (four frames shown), the exposure is chosen and the
// window is closed; the run must read no further frame.
constexpr int kScreenshotRead = 4;
constexpr int kExposureRead = 5;
constexpr int kClosingRead = 8;

struct RunCase {
  const char* name;
  const char* language;
  const char* zoom;
  QSize picture;
  const char* screenshot;  // the file written when CORVANE_SCREENSHOT_DIR is set
};

class MainPanelRun : public MainPanelTest {
 protected:
  // Stores the site that the simulated sky was made for; its clock stands still at the sky's
  // instant, so the window computes the same pole targets.
  void PrepareSky() {
    const SkySite site = NorthernSite();
    state_ = StateForSky(site);
    Store("Latitude", "45");
    Store("Longitude", "10");
    sky_ = ProjectTargets(*state_, 0, Pose(430, 700, 30), 12, 7);
    if (sky_.stars.size() > kMaxSolvedStars) sky_.stars.resize(kMaxSolvedStars);
    frame_ = RenderFrame(sky_, RenderOptions{});
  }

  SkyView sky_;
  SimulatedFrame frame_;
};

void SaveScreenshot(const QImage& image, const char* name) {
  const char* folder = std::getenv("CORVANE_SCREENSHOT_DIR");
  if (folder == nullptr) return;
  EXPECT_TRUE(image.save(QString::fromStdString((std::filesystem::path(folder) / name).string()), "PNG"));
}

TEST_F(MainPanelRun, TheScriptedCameraIsSolvedThroughTheWindowAndClosingEndsTheRun) {
  const RunCase cases[] = {
      {"English at 100 %", "0", "0", {1280, 960}, "main-window-100-english.png"},
      {"Chinese at 60 %", "1", "2", {832, 624}, "main-window-60-chinese.png"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    camera_ = CameraScript();
    PrepareSky();
    Store("Language", c.language);
    Store("Zoom", c.zoom);
    MainPanel& window = MakeWindow();
    // The constructor starts without a dark frame; this one matches the simulated sensor.
    state_->darkFrame = frame_.dark;
    state_->darkFramePresent = true;

    QImage screenshot;
    camera_.frames = [&](int read, CameraFrame& frame) {
      frame = MosaicFrame(frame_.frame);
      if (read == kScreenshotRead) screenshot = window.grab().toImage();
      if (read == kExposureRead) window.comboBoxExposureTime->setCurrentIndex(2);
      if (read != kClosingRead) return;
      // Arrives as the user's close would: inside the next pass's message processing.
      QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    std::vector<std::string> hints;
    ModalWindowWatcher watcher([&](QWidget& modal) {
      if (auto* hint = dynamic_cast<ShowHint*>(&modal)) hints.push_back(hint->hintLabel()->text().toStdString());
      modal.close();
    });
    window.show();
    window.buttonConnect->click();

    // The loop ended at its next test after the close: no further read, no failure, and the
    // capture is kept.
    EXPECT_EQ(camera_.reads, kClosingRead + 1);
    EXPECT_TRUE(hints.empty()) << hints.front();
    EXPECT_EQ(camera_.releases, 0);
    EXPECT_FALSE(state_->connected);
    EXPECT_EQ(camera_.openedIndices, std::vector<int>{0});
    // Chosen while connected, the exposure reaches the camera at once: 2^(2 - 13) s.
    const CameraScript::SetCall exposure{CaptureProperty::Exposure, -11, kExposureRead + 1};
    EXPECT_NE(std::find(camera_.sets.begin(), camera_.sets.end(), exposure), camera_.sets.end());
    EXPECT_EQ(WritesOf("ExposureTime").back(), "2");

    // Solved, stable, stored.
    EXPECT_NEAR(state_->poleX, sky_.poleRow, 0.5);
    EXPECT_NEAR(state_->poleY, sky_.poleColumn, 0.5);
    EXPECT_FALSE(WritesOf("CurrentX").empty());
    EXPECT_EQ(state_->starCount, static_cast<int>(sky_.stars.size()));

    ASSERT_FALSE(screenshot.isNull());
    EXPECT_EQ(screenshot.size(), window.size());
    EXPECT_EQ(window.pictureBoxVideo->size(), c.picture);
    SaveScreenshot(screenshot, c.screenshot);
    CloseModelessHints();
  }
}

}  // namespace
}  // namespace corvane::testing
