// Whole alignment sessions through the real main and settings windows: the scripted camera shows
// the simulated pole region as the mount turns about its RA axis and as the user turns the knobs,
// and the test plays the user: it takes the dark frame, confirms positions and follows the
// guidance until the alignment is complete.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/guidance_texts.h"
#include "app/windows/main_panel.h"
#include "app/windows/settings.h"
#include "app/windows/show_hint.h"
#include "tests/app/main_panel_fixture.h"
#include "tests/app/qt_test_application.h"
#include "tests/support/sample_skies.h"
#include "tests/support/scripted_camera.h"
#include "tests/support/sky_simulator.h"
#include "tests/support/turned_point.h"

namespace corvane::testing {
namespace {

// The session runs in English; the texts themselves are checked with the solved-pole step.
const std::string kAdjustKnobs = AdjustKnobsText(0);
const std::string kZoomMode = ZoomModeText(0);
const std::string kCompleted = AlignmentCompletedText(0);

// Where the mount's RA axis meets the image, and the pole at position 1, 160 pixels from it.
constexpr ImagePoint kAxis{470.0, 655.0};
constexpr ImagePoint kFirstPole{320.0, 715.0};

// How long a step may wait for what it expects before the session is given up: the settings
// window refreshes its dark-frame button from a 100 ms timer, so a step waits in real time.
constexpr qint64 kStepMilliseconds = 15000;
// The session clock moves 5 s a read, so the dark-frame button's 20 s wait passes in a few reads.
constexpr std::int64_t kTicksPerRead = 50'000'000;

// Which stars a frame shows: all, or those of even or odd catalogue slots (clouds hide the rest).
enum class Sky { Clear, EvenSlots, OddSlots };

// One thing the user does: once `ready` holds (judged before each read on what the window shows),
// `act` runs inside the next pass's message processing, and the step after it begins with `begin`.
struct UserStep {
  std::string name;
  std::function<bool()> ready;
  std::function<void()> act;
  std::function<void()> begin = [] {};
};

void SaveScreenshot(const QImage& image, const char* name) {
  const char* folder = std::getenv("CORVANE_SCREENSHOT_DIR");
  if (folder == nullptr) return;
  EXPECT_TRUE(image.save(QString::fromStdString((std::filesystem::path(folder) / name).string()), "PNG"));
}

class AlignmentSession : public MainPanelTest {
 protected:
  AlignmentSession() {
    state_ = StateForSky(NorthernSite());
    Store("Latitude", "45");
    Store("Longitude", "10");
    pose_ = Pose(kFirstPole.row, kFirstPole.column, 30);
  }

  MainPanel& Open() {
    MainPanel& window = MakeWindow();
    window.show();
    window.buttonSettings->click();
    settings_ = dynamic_cast<Settings*>(window.settingsWindow());
    EXPECT_NE(settings_, nullptr);
    // The settings window's dark-frame countdown reads the session clock.
    state_->sessionClock = Stopwatch([this] { return sessionTicks_; });
    camera_.beforeRead = [this] { sessionTicks_ += kTicksPerRead; };
    camera_.frames = [this, &window](int, CameraFrame& frame) { NextRead(window, frame); };
    return window;
  }

  // The mount turned about its axis by degrees from position 1, under the given sky.
  void SlewTo(double degrees, Sky sky) {
    pose_ = TurnAbout(Pose(kFirstPole.row, kFirstPole.column, 30), kAxis.row, kAxis.column, degrees);
    ShowSky(sky);
  }

  // The knobs moved the pole to `offset` from the crosshair the window draws; the axis stays put.
  void TurnKnobsTo(ImagePoint offset) {
    pose_.poleRow = state_->centerX + offset.row;
    pose_.poleColumn = state_->centerY + offset.column;
    ShowSky(Sky::Clear);
  }

  void ShowSky(Sky sky) {
    SkyView view = ProjectTargets(*state_, 0, pose_, 12, 7);
    if (sky != Sky::Clear) {
      const int hidden = sky == Sky::EvenSlots ? 1 : 0;
      std::erase_if(view.stars, [hidden](const SkyStar& star) { return star.slot % 2 == hidden; });
    }
    if (view.stars.size() > kMaxSolvedStars) view.stars.resize(kMaxSolvedStars);
    frame_ = RenderFrame(view, RenderOptions{});
  }

  std::string HintText(const MainPanel& window) const { return window.textBoxHint->toPlainText().toStdString(); }

  bool Shows(const MainPanel& window, const std::string& text) const { return HintText(window).ends_with(text); }

  // The frame of the step's pose has been solved twice, so its pole is stable and drawn.
  bool Settled() const { return readsInStep_ > 2; }

  // Plays the session: connects, and at each read follows the steps, then closes the window.
  void Play(MainPanel& window, std::vector<UserStep> steps) {
    steps_ = std::move(steps);
    stepClock_.start();
    ModalWindowWatcher watcher([this](QWidget& modal) {
      if (auto* hint = dynamic_cast<ShowHint*>(&modal)) modalHints_.push_back(hint->hintLabel()->text().toStdString());
      modal.close();
    });
    window.buttonConnect->click();
    CloseModelessHints();
  }

  // Before each read: the texts seen so far, the user's next move, and the frame the camera sees.
  void NextRead(MainPanel& window, CameraFrame& frame) {
    const std::string hint = HintText(window);
    if (hintsSeen_.empty() || hintsSeen_.back() != hint) hintsSeen_.push_back(hint);
    if (acted_) {
      acted_ = false;
      ++step_;
      readsInStep_ = 0;
      stepClock_.start();
      if (step_ < steps_.size()) steps_[step_].begin();
    }
    ++readsInStep_;
    if (step_ == steps_.size() || stepClock_.elapsed() > kStepMilliseconds) {
      if (step_ < steps_.size()) ADD_FAILURE() << "gave up waiting at: " << steps_[step_].name << "; hint: " << hint;
      step_ = steps_.size();
      QTimer::singleShot(0, &window, [&window] { window.close(); });
    } else if (steps_[step_].ready()) {
      // The move waits for the next pass's message processing, as a click would; the camera
      // still sees this position until then.
      acted_ = true;
      QTimer::singleShot(0, &window, steps_[step_].act);
    }
    frame = MosaicFrame(state_->darkFrameRequested ? frame_.dark : frame_.frame);
  }

  // The first steps of every session: cover the camera for the dark frame, uncover it, confirm
  // position 1 once its pole is stable.
  std::vector<UserStep> DarkFrameAndFirstPosition(MainPanel& window, Sky sky) {
    return {
        {"the dark-frame button is enabled", [this] { return settings_->buttonTakeDarkFrame->isEnabled(); },
         [this] { settings_->buttonTakeDarkFrame->click(); }},
        {"position 1 can be confirmed",
         [this, &window] { return state_->darkFramePresent && window.buttonConfirmPosition->isEnabled(); },
         [&window] { window.buttonConfirmPosition->click(); }, [this, sky] { ShowSky(sky); }},
    };
  }

  // Then the knobs: far from the crosshair, within 20 pixels of it, on it.
  std::vector<UserStep> Guidance(MainPanel& window) {
    return {
        {"the knobs are to be turned", [this, &window] { return Settled() && Shows(window, kAdjustKnobs); },
         [this, &window] {
           guidingScreenshot_ = window.grab().toImage();
           TurnKnobsTo({8, -6});
         },
         [this] {
           TurnKnobsTo({60, -90});
         }},
        {"the magnified view", [this, &window] { return Settled() && Shows(window, kZoomMode); },
         [this, &window] {
           magnifiedScreenshot_ = window.grab().toImage();
           TurnKnobsTo({0, 0});
         }},
        {"the alignment is complete", [this, &window] { return Settled() && Shows(window, kCompleted); },
         [this, &window] { completedBitmap_ = *window.shownBitmap(); }},
    };
  }

  // The texts of the hint text box seen in order include these, in this order.
  void ExpectHintsInOrder(const std::vector<std::string>& endings) const {
    auto seen = hintsSeen_.begin();
    for (const std::string& ending : endings) {
      seen = std::find_if(seen, hintsSeen_.end(), [&](const std::string& hint) { return hint.ends_with(ending); });
      ASSERT_NE(seen, hintsSeen_.end()) << "never shown after the texts before it: " << ending;
    }
  }

  // The aligned colours: the crosshair bright green at the middle of the magnified view.
  void ExpectGreenCrosshairAtTheMiddle() const {
    ASSERT_FALSE(completedBitmap_.isNull());
    ASSERT_EQ(completedBitmap_.size(), QSize(kImageColumns, kImageRows));
    EXPECT_EQ(completedBitmap_.pixelColor(640, 480), QColor(0, 255, 0));
    bool greenDisc = false;
    for (int column = 560; column < 720 && !greenDisc; ++column) {
      greenDisc = completedBitmap_.pixelColor(column, 520) == QColor(0, 128, 0);
    }
    EXPECT_TRUE(greenDisc) << "the pole disc is green";
  }

  Settings* settings_ = nullptr;
  std::int64_t sessionTicks_ = 0;
  CameraPose pose_;
  SimulatedFrame frame_;
  std::vector<UserStep> steps_;
  std::size_t step_ = 0;
  int readsInStep_ = 0;
  QElapsedTimer stepClock_;
  bool acted_ = false;
  std::vector<std::string> hintsSeen_;
  std::vector<std::string> modalHints_;
  QImage guidingScreenshot_;
  QImage magnifiedScreenshot_;
  QImage completedBitmap_;
};

TEST_F(AlignmentSession, ThreeConfirmedPositionsGiveTheCentreAndTheKnobsBringThePoleOntoIt) {
  MainPanel& window = Open();
  ShowSky(Sky::Clear);
  // Clouds hide the odd slots at position 1 and the even ones at position 2: no star can be
  // followed between them, so the two-position estimate has nothing to go on and position 3 is
  // needed.
  std::vector<UserStep> steps = DarkFrameAndFirstPosition(window, Sky::EvenSlots);
  steps.push_back({"position 2 can be confirmed",
                   [this, &window] { return state_->confirmedCount == 1 && window.buttonConfirmPosition->isEnabled(); },
                   [&window] { window.buttonConfirmPosition->click(); }, [this] { SlewTo(90, Sky::OddSlots); }});
  steps.push_back({"position 3 can be confirmed",
                   [this, &window] { return state_->confirmedCount == 2 && window.buttonConfirmPosition->isEnabled(); },
                   [&window] { window.buttonConfirmPosition->click(); }, [this] { SlewTo(-80, Sky::Clear); }});
  for (UserStep& step : Guidance(window)) steps.push_back(std::move(step));
  Play(window, std::move(steps));

  EXPECT_TRUE(state_->centerKnown);
  EXPECT_NEAR(state_->centerX, kAxis.row, 0.5);
  EXPECT_NEAR(state_->centerY, kAxis.column, 0.5);
  EXPECT_EQ(WritesOf("CenterX").size(), 1u);
  ASSERT_GE(modalHints_.size(), 5u);
  EXPECT_EQ(modalHints_[0], "Please cover your camera, press OK when you are ready.");
  EXPECT_EQ(modalHints_[1], "Dark frame taken, please uncover your camera.");
  for (int position = 1; position <= 3; ++position) {
    EXPECT_TRUE(modalHints_[static_cast<std::size_t>(position) + 1].starts_with("Position " + std::to_string(position) +
                                                                                " has been confirmed! X: "));
  }
  ExpectHintsInOrder({"Plate solve only works after a dark frame has been taken or loaded.",
                      ConfirmPositionNowText(0, 1), ConfirmPositionNowText(0, 2), ConfirmPositionNowText(0, 3),
                      kAdjustKnobs, kZoomMode, kCompleted});
  ExpectGreenCrosshairAtTheMiddle();
  SaveScreenshot(guidingScreenshot_, "guiding-crosshair-and-pole.png");
  SaveScreenshot(magnifiedScreenshot_, "guiding-magnified-view.png");
}

TEST_F(AlignmentSession, AutomaticConfirmationTakesTheCentreFromTwoPositions) {
  MainPanel& window = Open();
  settings_->checkBoxAutoConfirmPosition2->click();
  ASSERT_TRUE(state_->autoConfirm);
  ShowSky(Sky::Clear);
  std::vector<UserStep> steps = DarkFrameAndFirstPosition(window, Sky::Clear);
  // At position 2 nobody clicks: the first stable frame accepts the estimate and already guides.
  steps.push_back(
      {"the centre is known", [this] { return state_->centerKnown; }, [] {}, [this] { SlewTo(50, Sky::Clear); }});
  for (UserStep& step : Guidance(window)) steps.push_back(std::move(step));
  Play(window, std::move(steps));

  EXPECT_EQ(state_->confirmedCount, 3);
  EXPECT_NEAR(state_->centerX, kAxis.row, 0.5);
  EXPECT_NEAR(state_->centerY, kAxis.column, 0.5);
  EXPECT_EQ(WritesOf("AutoConfirm"), std::vector<std::string>{"1"});
  ExpectHintsInOrder({ConfirmPositionNowText(0, 1), kAdjustKnobs, kZoomMode, kCompleted});
  // No frame asked for a click at position 2: the frame that accepted the estimate guided at once.
  EXPECT_TRUE(std::none_of(hintsSeen_.begin(), hintsSeen_.end(),
                           [](const std::string& hint) { return hint.ends_with(ConfirmPositionNowText(0, 2)); }));
  ExpectGreenCrosshairAtTheMiddle();
}

}  // namespace
}  // namespace corvane::testing
