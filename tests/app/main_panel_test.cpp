// The main window headless: its start from stored values, its captions, its choices and the zoom
// steps of the frame display.
#include "app/windows/main_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/frame_display.h"
#include "app/windows/settings.h"
#include "tests/app/main_panel_fixture.h"
#include "tests/app/qt_test_application.h"

namespace corvane::testing {
namespace {

using MainPanelStart = MainPanelTest;

// Nothing is stored beforehand, so this pins the defaults: language 0, zoom step 0 and exposure
// index 11. The exposure is 2^(index - 13) s, so index 11 is 2^-2 s, the 250 ms that the list
// shows.
TEST_F(MainPanelStart, WithoutStoredValuesItStartsInEnglishAtFullSizeAndStoresItsChoices) {
  MainPanel& window = MakeWindow();
  EXPECT_EQ(program_.language, 0);
  EXPECT_EQ(window.comboBoxLanguage->currentText(), "English");
  EXPECT_EQ(window.comboBoxZoom->currentText(), "100%");
  EXPECT_EQ(window.comboBoxExposureTime->currentText(), "250");
  EXPECT_EQ(state_->exposureIndex, 11);
  EXPECT_FALSE(state_->autoConfirm);
  // Comparing the whole list of writes also proves that the start stores each choice exactly once.
  EXPECT_EQ(WritesOf("Language"), std::vector<std::string>{"0"});
  EXPECT_EQ(WritesOf("Zoom"), std::vector<std::string>{"0"});
  EXPECT_EQ(WritesOf("ExposureTime"), std::vector<std::string>{"11"});
  // The language is kept in the maker-wide key, unlike the other choices.
  EXPECT_EQ(settings_.ReadString(SettingsKey::Maker, "Language"), "0");

  // Idle: only connect, settings, the choices, the confirm button (disabled) and the mask button.
  EXPECT_TRUE(window.buttonConnect->isEnabled());
  EXPECT_FALSE(window.buttonConfirmPosition->isEnabled());
  EXPECT_FALSE(window.comboBoxExposureTime->isEnabled());
  for (const QWidget* hidden :
       std::vector<QWidget*>{window.labelStatus, window.textBoxHint, window.buttonAutoMode, window.buttonClearMask,
                             window.labelFrames, window.labelBackgroundBrightness}) {
    // The window itself is not shown, so isVisible would be false for every control; isHidden
    // tells whether the control was hidden explicitly.
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  }
}

TEST_F(MainPanelStart, AtNinetySixDpiTheStepsShowTheFrameAtItsDesignSizes) {
  MainPanel& window = MakeWindow();
  // The picture begins at x 130 and is 1280 wide, which gives the inner width of 1410. WindowSize
  // counts the frame as well, 16 more across and 39 more down, and the 100% sizes in the state are
  // these outer ones.
  EXPECT_EQ(window.size(), QSize(1410, 961));
  EXPECT_EQ(window.WindowSize(), QSize(1426, 1000));
  EXPECT_EQ(state_->scale100, 1.0);
  EXPECT_EQ(state_->displayScaleMax, 1.0);
  EXPECT_DOUBLE_EQ(state_->scale60, 0.65);
  EXPECT_EQ(state_->windowWidth100, 1426);
  EXPECT_EQ(state_->windowHeight100, 1000);
  EXPECT_EQ(window.windowTitle(), "Corvane Vexoro 2.73");
  EXPECT_EQ(window.pictureBoxVideo->geometry(), QRect(130, 0, 1280, 960));
  EXPECT_EQ(window.font().family(), "Segoe UI");
  EXPECT_EQ(window.font().pointSize(), 12);
}

// Where one control must sit, looked up by its object name; the rectangle is relative to the
// control's parent.
struct Placement {
  const char* control;
  QRect geometry;
  int pointSize;
};

TEST_F(MainPanelStart, EveryControlSitsWhereTheDesignPutsItAndTabsInItsOrder) {
  MainPanel& window = MakeWindow();
  const Placement placements[] = {
      {"buttonConnect", {5, 10, 120, 30}, 12},
      {"labelStatus", {0, 40, 130, 20}, 12},
      {"textBoxHint", {2, 65, 126, 185}, 9},
      {"buttonAutoMode", {2, 260, 126, 30}, 10},
      {"buttonSettings", {2, 300, 126, 32}, 12},
      {"comboBoxLanguage", {25, 340, 80, 29}, 12},
      {"comboBoxZoom", {25, 380, 80, 29}, 12},
      {"buttonConfirmPosition", {4, 420, 122, 50}, 11},
      {"comboBoxExposureTime", {20, 507, 60, 29}, 12},
      {"buttonDrawMask", {5, 550, 120, 30}, 12},
      {"buttonClearMask", {5, 590, 120, 30}, 12},
      {"labelFrames", {50, 630, 19, 21}, 12},
      {"labelBackgroundBrightness", {50, 660, 19, 21}, 12},
  };
  for (const Placement& placement : placements) {
    const QWidget* control = window.findChild<QWidget*>(placement.control);
    // Stops the test at a missing control, because the checks below dereference the pointer.
    ASSERT_NE(control, nullptr) << placement.control;
    EXPECT_EQ(control->geometry(), placement.geometry) << placement.control;
    EXPECT_EQ(control->font().family(), "Segoe UI") << placement.control;
    EXPECT_EQ(control->font().pointSize(), placement.pointSize) << placement.control;
  }
  // The auto-sized labels start where the design puts them.
  EXPECT_EQ(window.labelExposureTime->pos(), QPoint(10, 480));
  EXPECT_EQ(window.labelms->pos(), QPoint(80, 510));
  EXPECT_EQ(window.pictureBoxVideo->focusPolicy(), Qt::NoFocus);

  const std::vector<QString> tabOrder = {
      "buttonConnect",         "textBoxHint",          "buttonSettings", "comboBoxLanguage", "comboBoxZoom",
      "buttonConfirmPosition", "comboBoxExposureTime", "buttonDrawMask", "buttonClearMask",  "buttonAutoMode"};
  std::vector<QString> chain;
  QWidget* next = window.buttonConnect;
  do {
    // The focus chain also holds widgets that are not in the list, so only the listed names are
    // kept.
    if (std::find(tabOrder.begin(), tabOrder.end(), next->objectName()) != tabOrder.end()) {
      chain.push_back(next->objectName());
    }
    next = next->nextInFocusChain();
  } while (next != window.buttonConnect);
  EXPECT_EQ(chain, tabOrder);
}

// Three values as stored text, followed by the zoom step, exposure index and auto-confirm flag
// that the window must make of them.
struct StoredChoices {
  const char* name;
  const char* zoom;
  const char* exposure;
  const char* autoConfirm;
  int zoomStep;
  int exposureIndex;
  bool autoConfirmOn;
};

TEST_F(MainPanelStart, StoredChoicesOutOfRangeTakeTheirDefaults) {
  // Zoom steps run from 0 to 2 and exposure indices from 0 to 12, so "3" and "13" are the first
  // values past the end. Each choice falls back by itself: zoom to 0, exposure to 11. A fraction
  // is not cut down, so "2.5" gives 11 and not 2. Auto-confirm is on in the case with "1" and off
  // for "0", "2", "x" and the empty text.
  const StoredChoices cases[] = {
      {"in range", "2", "3", "1", 2, 3, true},
      {"exposure one past the list", "0", "13", "0", 0, 11, false},
      {"negative exposure", "1", "-1", "2", 1, 11, false},
      {"zoom one past the list", "3", "0", "x", 0, 0, false},
      {"not numbers", "x", "2.5", "", 0, 11, false},
  };
  for (const StoredChoices& c : cases) {
    StartOver();
    SCOPED_TRACE(c.name);
    Store("Zoom", c.zoom);
    Store("ExposureTime", c.exposure);
    Store("AutoConfirm", c.autoConfirm);
    MainPanel& window = MakeWindow();
    EXPECT_EQ(window.comboBoxZoom->currentIndex(), c.zoomStep);
    EXPECT_EQ(state_->zoomSelected, c.zoomStep);
    EXPECT_EQ(state_->zoomApplied, c.zoomStep);
    EXPECT_EQ(window.comboBoxExposureTime->currentIndex(), c.exposureIndex);
    EXPECT_EQ(state_->exposureIndex, c.exposureIndex);
    EXPECT_EQ(state_->autoConfirm, c.autoConfirmOn);
    // The start writes back the index in use, so an out-of-range text is replaced in the store by
    // its default.
    EXPECT_EQ(WritesOf("Zoom").back(), std::to_string(c.zoomStep));
    EXPECT_EQ(WritesOf("ExposureTime").back(), std::to_string(c.exposureIndex));
  }
}

// A stored centre with the confirm button's caption expected in both languages.
struct StoredCentre {
  const char* x;
  const char* y;
  bool known;
  const char* english;
  const char* chinese;
};

TEST_F(MainPanelStart, OnlyAStoredCentreOtherThanTheOriginCountsAsKnown) {
  // One coordinate other than zero is enough: "4800","0" and "0","1" both count as known, and only
  // the pair of zeros means that no centre was stored.
  const StoredCentre cases[] = {
      {"0", "0", false, "Confirm Position 1", "确认位置1"},
      {"4800", "0", true, "All position confirmed", "所有位置已确认"},
      {"0", "1", true, "All position confirmed", "所有位置已确认"},
      {"4795", "6403", true, "All position confirmed", "所有位置已确认"},
  };
  for (const StoredCentre& c : cases) {
    // Besides the old centre this drops the language that the previous case stored by switching to
    // Chinese; otherwise the English caption would not be there at the next start.
    StartOver();
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    Store("CenterX", c.x);
    Store("CenterY", c.y);
    MainPanel& window = MakeWindow();
    EXPECT_EQ(state_->centerKnown, c.known);
    // A known centre counts as all three positions confirmed, and the button's caption follows
    // from that count.
    EXPECT_EQ(state_->confirmedCount, c.known ? 3 : 0);
    EXPECT_EQ(window.buttonConfirmPosition->text(), QString::fromUtf8(c.english));
    window.comboBoxLanguage->setCurrentIndex(1);
    EXPECT_EQ(window.buttonConfirmPosition->text(), QString::fromUtf8(c.chinese));
  }
}

TEST_F(MainPanelStart, TheStoredLanguageChoosesTheCaptions) {
  Store("Language", "1");
  MainPanel& window = MakeWindow();
  EXPECT_EQ(window.comboBoxLanguage->currentText(), QString::fromUtf8("中文"));
  EXPECT_EQ(window.buttonSettings->text(), QString::fromUtf8("设置"));
  // The start writes back the language it read, not the default 0.
  EXPECT_EQ(WritesOf("Language"), std::vector<std::string>{"1"});
}

// --- captions ---------------------------------------------------------------------------------

struct Caption {
  // The control's object name, also used to find the button in the window.
  const char* control;
  const char* english;
  const char* chinese;
};

TEST_F(MainPanelTest, TheLanguageChoiceSwitchesEveryCaptionAndIsStored) {
  MainPanel& window = MakeWindow();
  // The two labels are not push buttons, so the search by button type would return null for them;
  // they are read through the window's own members instead.
  const auto captionOf = [&](const std::string& control) -> QString {
    if (control == "labelExposureTime") return window.labelExposureTime->text();
    if (control == "labelms") return window.labelms->text();
    return window.findChild<QPushButton*>(QString::fromStdString(control))->text();
  };
  const Caption captions[] = {
      {"buttonConnect", "Connect", "连接"},
      {"buttonAutoMode", "Auto-Find Center", "自动获取中心"},
      {"buttonSettings", "Settings", "设置"},
      {"buttonConfirmPosition", "Confirm Position 1", "确认位置1"},
      {"labelExposureTime", "Exposure Time", "曝光时间"},
      {"labelms", "ms", "毫秒"},
      {"buttonDrawMask", "Draw Mask", "绘制忽略区"},
      {"buttonClearMask", "Clear Mask", "清除忽略区"},
  };
  // The window starts in English, and a combo box signals only a change of index. Beginning with 1
  // makes both passes real switches, whereas choosing 0 first would run no handler.
  for (const int language : {1, 0}) {
    SCOPED_TRACE(language);
    window.comboBoxLanguage->setCurrentIndex(language);
    EXPECT_EQ(program_.language, language);
    EXPECT_EQ(WritesOf("Language").back(), std::to_string(language));
    for (const Caption& caption : captions) {
      EXPECT_EQ(captionOf(caption.control), QString::fromUtf8(language == 0 ? caption.english : caption.chinese))
          << caption.control;
    }
  }
  // An auto-sized label grows and shrinks with its caption.
  EXPECT_EQ(window.labelExposureTime->size(), window.labelExposureTime->sizeHint());
}

// The state put in place by hand, then the captions and the auto mode button's enabling that
// SetText must derive from it.
struct StateCaption {
  const char* name;
  bool connectEnabled;
  bool connected;
  int confirmedCount;
  bool maskDrawing;
  const char* connect;
  const char* confirm;
  const char* drawMask;
  bool autoModeEnabled;
};

TEST_F(MainPanelTest, CaptionsAndTheAutoModeButtonFollowTheState) {
  MainPanel& window = MakeWindow();
  // The confirm caption names the next position, one more than the confirmed count: with 2
  // confirmed it reads "Confirm Position 3".
  const StateCaption cases[] = {
      {"idle", true, false, 0, false, "Connect", "Confirm Position 1", "Draw Mask", false},
      {"running, one position", false, true, 1, false, "Connected", "Confirm Position 2", "Draw Mask", true},
      {"drawing a mask", false, true, 2, true, "Connected", "Confirm Position 3", "End Draw", true},
  };
  for (const StateCaption& c : cases) {
    SCOPED_TRACE(c.name);
    window.buttonConnect->setEnabled(c.connectEnabled);
    state_->connected = c.connected;
    state_->confirmedCount = c.confirmedCount;
    state_->maskDrawing = c.maskDrawing;
    // A text is put in before each case, so that both clearing it and leaving it alone can be
    // seen.
    window.labelStatus->setText("Plate solving");
    window.SetText();
    EXPECT_EQ(window.buttonConnect->text(), c.connect);
    EXPECT_EQ(window.buttonConfirmPosition->text(), c.confirm);
    EXPECT_EQ(window.buttonDrawMask->text(), c.drawMask);
    EXPECT_EQ(window.buttonAutoMode->isEnabled(), c.autoModeEnabled);
    // The status line is cleared only while not connected.
    EXPECT_EQ(window.labelStatus->text(), c.connected ? "Plate solving" : "");
  }
  // The flag was set by hand with no run behind it, so it is put back before the window is torn
  // down.
  state_->connected = false;
}

// --- handlers ---------------------------------------------------------------------------------

TEST_F(MainPanelTest, TheExposureChoiceIsStoredAndReachesTheCameraOnlyWhileConnected) {
  MainPanel& window = MakeWindow();
  window.comboBoxExposureTime->setCurrentIndex(4);
  EXPECT_EQ(state_->exposureIndex, 4);
  EXPECT_EQ(WritesOf("ExposureTime").back(), "4");
  // No camera was connected here, so the choice is kept and stored but no property is set. The
  // capture run test covers a choice made while connected.
  EXPECT_TRUE(camera_.sets.empty());
}

TEST_F(MainPanelTest, AChoiceThatCannotBeStoredStillHolds) {
  MainPanel& window = MakeWindow();
  // The failures begin only after the window is made, so its starting writes succeed and just the
  // three choices below cannot be stored.
  for (const char* name : {"Language", "Zoom", "ExposureTime"}) settings_.FailWritesOf(name);
  window.comboBoxLanguage->setCurrentIndex(1);
  window.comboBoxZoom->setCurrentIndex(2);
  window.comboBoxExposureTime->setCurrentIndex(3);
  EXPECT_EQ(program_.language, 1);
  EXPECT_EQ(window.buttonSettings->text(), QString::fromUtf8("设置"));
  EXPECT_EQ(window.pictureBoxVideo->size(), QSize(832, 624));
  EXPECT_EQ(state_->exposureIndex, 3);
}

TEST_F(MainPanelTest, AutoFindCenterDoesNothing) {
  MainPanel& window = MakeWindow();
  const std::size_t writes = settings_.writes().size();
  const int confirmed = state_->confirmedCount;
  // The button is disabled while idle, and click() on a disabled button does nothing, so without
  // this the test would pass without reaching the handler.
  window.buttonAutoMode->setEnabled(true);
  window.buttonAutoMode->click();
  EXPECT_EQ(settings_.writes().size(), writes);
  EXPECT_EQ(state_->confirmedCount, confirmed);
  EXPECT_FALSE(state_->centerKnown);
}

TEST_F(MainPanelTest, SettingsOpensOneWindowAndASecondClickBringsItBack) {
  MainPanel& window = MakeWindow();
  window.show();
  window.buttonSettings->click();
  ASSERT_NE(window.settingsWindow(), nullptr);
  // Kept to show below that the second click brings back this same window and does not make
  // another.
  QWidget* settings = window.settingsWindow();
  EXPECT_TRUE(state_->settingsOpen);
  EXPECT_TRUE(settings->isVisible());
  EXPECT_TRUE(settings->isWindow());

  settings->showMinimized();
  window.buttonSettings->click();
  EXPECT_EQ(window.settingsWindow(), settings);
  EXPECT_FALSE(settings->isMinimized());
  const QList<QWidget*> children = window.findChildren<QWidget*>();
  // The settings window is a child object of the main window although it is a window of its own,
  // so a second one would be found here even if settingsWindow() still returned the first.
  EXPECT_EQ(std::count_if(children.begin(), children.end(),
                          [](QWidget* child) { return dynamic_cast<Settings*>(child) != nullptr; }),
            1);

  // Closed, it frees itself; the next click opens a new one.
  settings->close();
  EXPECT_FALSE(state_->settingsOpen);
  // The closed window is not gone at once; events must be processed until its deletion has run,
  // for at most a second here. The check that follows reports a timeout.
  ProcessEventsUntil([&] { return window.settingsWindow() == nullptr; }, 1000);
  EXPECT_EQ(window.settingsWindow(), nullptr);
  window.buttonSettings->click();
  EXPECT_NE(window.settingsWindow(), nullptr);
}

// The state at the moment of the click, and whether the click must end with a known centre.
struct Dispatch {
  const char* name;
  int confirmedCount;
  bool rotationReady;
  bool centreAccepted;  // the two-position estimate became the centre
};

TEST_F(MainPanelTest, TheConfirmButtonAcceptsTheTwoPositionEstimateOnlyWhenItIsReady) {
  // Both conditions are needed: exactly this estimate is taken with one position confirmed and the
  // rotation ready. In the other two cases the click confirms one more position, so the count goes
  // from 1 to 2 or from 0 to 1.
  const Dispatch cases[] = {
      {"position 1 confirmed, rotation ready", 1, true, true},
      {"position 1 confirmed, rotation too small", 1, false, false},
      {"nothing confirmed", 0, true, false},
  };
  for (const Dispatch& c : cases) {
    StartOver();
    SCOPED_TRACE(c.name);
    MainPanel& window = MakeWindow();
    state_->confirmedCount = c.confirmedCount;
    state_->rotationReady = c.rotationReady;
    state_->poleX = 300;
    state_->poleY = 500;
    // A modal hint would hold click() until somebody closed it, so the watcher closes it. It must
    // exist before the click.
    ModalWindowWatcher watcher([](QWidget& hint) { hint.close(); });
    window.buttonConfirmPosition->setEnabled(true);
    window.buttonConfirmPosition->click();
    EXPECT_EQ(state_->centerKnown, c.centreAccepted);
    if (!c.centreAccepted) {
      EXPECT_EQ(state_->confirmedCount, c.confirmedCount + 1);
    }
    // Hints that do not block are not waited for, so they are closed here and none is left over
    // for the next case.
    CloseModelessHints();
  }
}

// --- zoom steps -------------------------------------------------------------------------------

TEST_F(MainPanelTest, ChoosingAZoomStepWhileIdleResizesThePictureAndTheWindowAtOnce) {
  MainPanel& window = MakeWindow();
  struct Step {
    int index;
    QSize picture;
    QSize window;
  };
  // 1426 - (1280 - width), 1000 - (960 - height).
  const Step steps[] = {{2, {832, 624}, {978, 664}}, {1, {1056, 792}, {1202, 832}}, {0, {1280, 960}, {1426, 1000}}};
  // The window starts at step 0, so the order 2, 1, 0 makes each choice a real change that runs
  // the handler. For step 1 the picture loses 224 by 168, which takes the window from 1426 by 1000
  // to 1202 by 832.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.index);
    window.comboBoxZoom->setCurrentIndex(step.index);
    EXPECT_EQ(state_->zoomSelected, step.index);
    EXPECT_EQ(WritesOf("Zoom").back(), std::to_string(step.index));
    EXPECT_TRUE(state_->captionsDirty);
    EXPECT_EQ(window.pictureBoxVideo->size(), step.picture);
    EXPECT_EQ(window.pictureBoxVideo->pos(), QPoint(130, 0));
    EXPECT_EQ(window.WindowSize(), step.window);
  }
}

TEST_F(MainPanelTest, ChoosingAZoomStepWhileConnectedLeavesTheResizingToTheNextFrame) {
  MainPanel& window = MakeWindow();
  state_->connected = true;
  // While connected the handler only records the step. The picture keeps its size until
  // RenderFrame finds that the selected step differs from the applied one.
  window.comboBoxZoom->setCurrentIndex(2);
  EXPECT_EQ(state_->zoomSelected, 2);
  EXPECT_EQ(window.pictureBoxVideo->size(), QSize(1280, 960));
  window.RenderFrame(kNotAlignedDistance);
  EXPECT_EQ(window.pictureBoxVideo->size(), QSize(832, 624));
  state_->connected = false;
}

TEST_F(MainPanelTest, AZoomStepChangeResizesOnceAndTheFullStepRestoresTheWindow) {
  MainPanel& window = MakeWindow();
  state_->previousDisplayWidth = state_->previousDisplayHeight = 0;  // as a run starts
  window.RenderFrame(kNotAlignedDistance);
  ASSERT_NE(window.shownBitmap(), nullptr);
  EXPECT_EQ(window.shownBitmap()->size(), QSize(1280, 960));

  // Set in the state and not through the combo box, so that the resizing can come only from
  // RenderFrame.
  state_->zoomSelected = 2;
  window.RenderFrame(kNotAlignedDistance);
  EXPECT_EQ(state_->zoomApplied, 2);
  EXPECT_EQ(window.pictureBoxVideo->size(), QSize(832, 624));
  EXPECT_EQ(window.WindowSize(), QSize(978, 664));
  EXPECT_EQ(window.shownBitmap()->size(), QSize(832, 624));

  // The same step again resizes nothing: a size the user gave the window stays.
  window.resize(1000, 700);
  window.RenderFrame(kNotAlignedDistance);
  EXPECT_EQ(window.size(), QSize(1000, 700));

  state_->zoomSelected = 0;
  window.RenderFrame(kNotAlignedDistance);
  EXPECT_EQ(window.pictureBoxVideo->size(), QSize(1280, 960));
  // The full step returns to the outer size remembered in the state, not to the 1000 by 700 given
  // by hand just before.
  EXPECT_EQ(window.WindowSize(), QSize(state_->windowWidth100, state_->windowHeight100));
  EXPECT_EQ(window.shownBitmap()->size(), QSize(1280, 960));
}

// --- the shown frame --------------------------------------------------------------------------

struct ShownPixel {
  // One value of the work image, the squared distance handed to RenderFrame and the colour that
  // the pixel must get.
  const char* name;
  int value;
  double distanceSquared;
  QColor colour;
};

TEST_F(MainPanelTest, TheShownBitmapCarriesTheConvertedFrame) {
  MainPanel& window = MakeWindow();
  // Grey values are limited to 0 to 255, so -5 shows as black and 300 as white. The marker codes
  // take their colour from the distance, which is passed squared: 0.64 squared is 0.4096 and still
  // green, 0.65 squared is 0.4225 and already red, so the limit lies between them.
  const ShownPixel cases[] = {
      {"grey", 77, kNotAlignedDistance, QColor(77, 77, 77)},
      {"below black", -5, kNotAlignedDistance, QColor(0, 0, 0)},
      {"above white", 300, kNotAlignedDistance, QColor(255, 255, 255)},
      {"pole marker, 0.64 px", kPoleMarkerCode, 0.4096, QColor(0, 128, 0)},
      {"pole marker, 0.65 px", kPoleMarkerCode, 0.4225, QColor(128, 0, 0)},
      {"crosshair, 0.64 px", kCrosshairCode, 0.4096, QColor(0, 255, 0)},
      {"crosshair, 0.65 px", kCrosshairCode, 0.4225, QColor(255, 0, 0)},
      {"ignore mask", kIgnoreMaskCode, 0.4096, QColor(128, 128, 0)},
  };
  constexpr int row = 123, column = 456;
  for (const ShownPixel& c : cases) {
    SCOPED_TRACE(c.name);
    // The image is stored row by row: with 1280 columns, row 123 and column 456 are element
    // 157896. Each case overwrites the same element, so nothing has to be cleared in between.
    state_->workImage[row * kImageColumns + column] = c.value;
    window.RenderFrame(c.distanceSquared);
    ASSERT_NE(window.shownBitmap(), nullptr);
    // pixelColor takes x first, so the column comes before the row, the reverse of the index
    // above.
    EXPECT_EQ(window.shownBitmap()->pixelColor(column, row), c.colour);
    // The neighbour must stay black, which would fail if a marker spread sideways or the row were
    // shifted.
    EXPECT_EQ(window.shownBitmap()->pixelColor(column + 1, row), QColor(0, 0, 0));
  }
}

TEST_F(MainPanelTest, AfterTheWindowClosedAFrameStillInFlightIsDropped) {
  MainPanel& window = MakeWindow();
  window.show();
  // Closing drops the bitmap but does not destroy the window object, which the fixture owns, so it
  // can still be called below.
  window.close();
  EXPECT_EQ(window.shownBitmap(), nullptr);
  // Stands for a frame that was being processed when the window closed; it must not bring a bitmap
  // back.
  window.RenderFrame(kNotAlignedDistance);
  EXPECT_EQ(window.shownBitmap(), nullptr);
}

}  // namespace
}  // namespace corvane::testing
