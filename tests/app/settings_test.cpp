// The settings window headless, opened from the main window: its controls, captions and layout in
// both languages, the typing into its masked boxes, every handler against the shared state and the
// store, the mount read with stand-in readers, and its closing.
#include "app/windows/settings.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/windows/owner_drawn_button.h"
#include "app/windows/show_hint.h"
#include "tests/app/main_panel_fixture.h"
#include "tests/app/qt_test_application.h"
#include "tests/support/file_text.h"

namespace corvane::testing {
namespace {

struct ShownHint {
  std::string title;
  std::string text;
  bool question;
};

class SettingsTest : public MainPanelTest {
 protected:
  SettingsTest() { StoreSite(); }

  // A northern site in the standard atmosphere.
  void StoreSite() {
    Store("Latitude", "47.25");
    Store("Longitude", "-8.5");
    Store("Temperature", "283.15");
    Store("BarometricPressure", "101325");
  }

  // Opens the window from the main window's button, as the user does.
  Settings& Open() {
    if (!window_) MakeWindow();
    window_->buttonSettings->click();
    auto* settings = dynamic_cast<Settings*>(window_->settingsWindow());
    EXPECT_NE(settings, nullptr);
    return *settings;
  }

  // A stand-in mount reader in the scratch folder, with the library every machine has.
  MountReader Reader(const std::string& script, int waitMilliseconds = 20000) {
    const std::filesystem::path program = root_.path() / "stand-in-reader";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return MountReader{program, "libstdc++.so.6", waitMilliseconds};
  }

  static std::string Text(const QLineEdit* box) { return box->displayText().toStdString(); }

  // Every modal hint is recorded and answered: OK, or Cancel while answerOk_ is cleared.
  std::vector<ShownHint> hints_;
  bool answerOk_ = true;
  ModalWindowWatcher watcher_{[this](QWidget& modal) {
    auto& hint = dynamic_cast<ShowHint&>(modal);
    const bool question = hint.okButton()->isVisible();
    hints_.push_back({hint.windowTitle().toStdString(), hint.hintLabel()->text().toStdString(), question});
    if (!question) {
      hint.middleOkButton()->click();
    } else if (answerOk_) {
      hint.okButton()->click();
    } else {
      hint.cancelButton()->click();
    }
  }};
};

struct Placement {
  const char* control;
  QRect geometry;
  int pointSize;
};

TEST_F(SettingsTest, EveryControlSitsWhereTheDesignPutsIt) {
  Settings& settings = Open();
  EXPECT_EQ(settings.size(), QSize(704, 311));
  EXPECT_TRUE(settings.isWindow());
  const Placement placements[] = {
      {"checkBoxRAW", {20, 30, 110, 25}, 12},
      {"checkBoxAutoConfirmPosition2", {20, 70, 123, 46}, 12},
      {"groupBoxLocation", {170, 10, 520, 140}, 12},
      {"labelLatitude", {10, 30, 66, 21}, 12},
      {"maskedTextBoxLatitude", {130, 30, 93, 29}, 12},
      {"labelLongitude", {10, 52, 80, 21}, 12},
      {"maskedTextBoxLongitude", {130, 52, 93, 29}, 12},
      {"labelTemperature", {10, 78, 97, 21}, 12},
      {"maskedTextBoxTemperature", {130, 77, 60, 29}, 12},
      {"label1", {190, 81, 26, 21}, 12},
      {"labelBarometricPressure", {3, 105, 131, 19}, 10},
      {"maskedTextBoxBarometricPressure", {130, 99, 60, 29}, 12},
      {"label2", {190, 102, 26, 21}, 12},
      {"buttonReadFromMount", {240, 20, 174, 50}, 10},
      {"buttonDefaultAtmosphere", {240, 80, 174, 50}, 10},
      {"buttonLocationAtmosphereConfirm", {420, 30, 90, 32}, 12},
      {"buttonLocationAtmosphereCancel", {420, 81, 90, 32}, 12},
      {"groupBoxDarkFrame", {20, 170, 260, 130}, 12},
      {"buttonTakeDarkFrame", {20, 40, 187, 30}, 12},
      {"buttonLoadLastDarkFrame", {20, 80, 187, 30}, 12},
      {"groupBoxCameraCenter", {350, 170, 340, 130}, 12},
      {"labelX", {20, 35, 19, 21}, 12},
      {"maskedTextBoxX", {38, 33, 53, 29}, 12},
      {"labelY", {20, 85, 19, 21}, 12},
      {"maskedTextBoxY", {38, 81, 53, 29}, 12},
      {"buttonCenterConfirm", {120, 30, 190, 30}, 12},
      {"buttonCenterCancel", {120, 80, 190, 30}, 12},
  };
  for (const Placement& placement : placements) {
    const QWidget* control = settings.findChild<QWidget*>(placement.control);
    ASSERT_NE(control, nullptr) << placement.control;
    EXPECT_EQ(control->geometry(), placement.geometry) << placement.control;
    EXPECT_EQ(control->font().family(), "Segoe UI") << placement.control;
    EXPECT_EQ(control->font().pointSize(), placement.pointSize) << placement.control;
  }
  // The buttons are the shared owner-drawn ones.
  EXPECT_EQ(settings.findChildren<OwnerDrawnButton*>().size(), 8);
}

TEST_F(SettingsTest, ItOpensShowingTheStateWithTheBoxesClosedForTyping) {
  Store("CenterX", "4805");
  Store("CenterY", "6400");
  MakeWindow();
  state_->rawPreview = true;
  state_->autoConfirm = true;
  Settings& settings = Open();

  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxLongitude), "-008°30’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "+10.0");
  EXPECT_EQ(Text(settings.maskedTextBoxBarometricPressure), "101325");
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0480.5");
  EXPECT_EQ(Text(settings.maskedTextBoxY), "0640.0");
  for (const QLineEdit* box : settings.findChildren<QLineEdit*>()) {
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
  EXPECT_TRUE(settings.checkBoxRAW->isChecked());
  EXPECT_TRUE(settings.checkBoxAutoConfirmPosition2->isChecked());
  EXPECT_FALSE(settings.buttonLocationAtmosphereCancel->isVisible());
  EXPECT_TRUE(settings.buttonReadFromMount->isEnabled());
  // Not connected: no dark frame to take.
  EXPECT_FALSE(settings.buttonTakeDarkFrame->isEnabled());
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), "Take Dark Frame");
  // Ticking the boxes from the state ran no handler: nothing was stored.
  EXPECT_TRUE(WritesOf("AutoConfirm").empty());
}

TEST_F(SettingsTest, CaptionsAndLayoutFollowTheLanguageAtTheNextRefresh) {
  Settings& settings = Open();
  EXPECT_EQ(settings.windowTitle(), "Settings");
  EXPECT_EQ(settings.groupBoxDarkFrame->title(), "Dark Frame Management");
  EXPECT_EQ(settings.buttonLocationAtmosphereConfirm->text(), "Change");
  EXPECT_EQ(settings.checkBoxAutoConfirmPosition2->text(), "Auto Confirm\nPosition 2");

  program_.language = 1;
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.windowTitle() == QString::fromUtf8("设置"); }, 2000));
  EXPECT_EQ(settings.checkBoxRAW->text(), QString::fromUtf8("原始图像"));
  EXPECT_EQ(settings.groupBoxLocation->title(), QString::fromUtf8("地理位置"));
  EXPECT_EQ(settings.labelBarometricPressure->text(), QString::fromUtf8("大气压强"));
  EXPECT_EQ(settings.buttonReadFromMount->text(), QString::fromUtf8("从赤道仪读取经纬度"));
  EXPECT_EQ(settings.buttonCenterCancel->text(), QString::fromUtf8("清除相机中心"));
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), QString::fromUtf8("拍摄暗场帧"));
  EXPECT_EQ(settings.labelX->text(), "X");
  EXPECT_EQ(settings.label1->text(), QString::fromUtf8("℃"));
  EXPECT_EQ(settings.labelBarometricPressure->pos(), QPoint(10, 105));
  for (const QWidget* widget :
       {static_cast<QWidget*>(settings.labelBarometricPressure), static_cast<QWidget*>(settings.buttonReadFromMount),
        static_cast<QWidget*>(settings.buttonDefaultAtmosphere)}) {
    EXPECT_EQ(widget->font().pointSize(), 12) << widget->objectName().toStdString();
  }

  program_.language = 0;
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.windowTitle() == "Settings"; }, 2000));
  EXPECT_EQ(settings.labelBarometricPressure->pos(), QPoint(3, 105));
  EXPECT_EQ(settings.labelBarometricPressure->font().pointSize(), 10);
  EXPECT_EQ(settings.buttonDefaultAtmosphere->font().pointSize(), 10);
}

TEST_F(SettingsTest, TheDarkFrameButtonCountsDownTheRunsFirstTwentySeconds) {
  MakeWindow();
  std::int64_t now = 0;
  state_->sessionClock = Stopwatch([&now] { return now; });
  state_->sessionClock.Start();
  state_->connected = true;
  state_->frameCount = 1;
  Settings& settings = Open();
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), "Take Dark Frame (20)");
  EXPECT_FALSE(settings.buttonTakeDarkFrame->isEnabled());

  now = 19'500'000 * 10;  // 19.5 s in 100-ns ticks
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.buttonTakeDarkFrame->text() == "Take Dark Frame (1)"; }, 2000));
  EXPECT_FALSE(settings.buttonTakeDarkFrame->isEnabled());
  now = 20'000'000 * 10;
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.buttonTakeDarkFrame->isEnabled(); }, 2000));
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), "Take Dark Frame");
}

TEST_F(SettingsTest, TypingOverwritesThePlacesAndConfirmStoresTheSite) {
  Settings& settings = Open();
  settings.buttonLocationAtmosphereConfirm->click();
  EXPECT_TRUE(settings.maskedTextBoxLatitude->isEnabled());
  EXPECT_TRUE(settings.maskedTextBoxBarometricPressure->isEnabled());
  EXPECT_FALSE(settings.maskedTextBoxX->isEnabled());
  settings.SetText();
  EXPECT_EQ(settings.buttonLocationAtmosphereConfirm->text(), "Confirm");
  EXPECT_TRUE(settings.buttonLocationAtmosphereCancel->isVisible());

  // Typed over what is shown; the literals are stepped over.
  const auto type = [](QLineEdit* box, const char* keys) {
    box->setCursorPosition(0);
    QTest::keyClicks(box, keys);
  };
  type(settings.maskedTextBoxLatitude, "-335210");
  type(settings.maskedTextBoxLongitude, "+1511230");
  type(settings.maskedTextBoxTemperature, "-055");
  type(settings.maskedTextBoxBarometricPressure, "098000");
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "-33°52’10”");
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "-05.5");

  settings.buttonLocationAtmosphereConfirm->click();
  EXPECT_TRUE(hints_.empty());
  EXPECT_NEAR(state_->latitude, -33.869444444, 1e-9);
  EXPECT_NEAR(state_->longitude, 151.208333333, 1e-9);
  EXPECT_DOUBLE_EQ(state_->temperature, 267.65);
  EXPECT_EQ(state_->barometricPressure, 98000);
  EXPECT_EQ(WritesOf("BarometricPressure").back(), "98000");
  EXPECT_TRUE(WritesOf("Latitude").back().starts_with("-33.8694444")) << WritesOf("Latitude").back();
  EXPECT_FALSE(settings.maskedTextBoxLatitude->isEnabled());
  settings.SetText();
  EXPECT_EQ(settings.buttonLocationAtmosphereConfirm->text(), "Change");
  EXPECT_FALSE(settings.buttonLocationAtmosphereCancel->isVisible());
  // A southern site now: the targets were computed again.
  EXPECT_EQ(state_->usableStarCount[0], 0);
}

TEST_F(SettingsTest, ARefusedSiteIsReportedAndTheKeptValueShownAndStoredAgain) {
  struct Case {
    const char* name;
    const char* latitudeKeys;
    const char* longitudeKeys;
    std::vector<std::string> messages;
    const char* latitudeShown;
    const char* longitudeShown;
  };
  const Case cases[] = {
      {"latitude above 90", "+900001", "+0083000", {"Invalid latitude!"}, "+47°15’00”", "+008°30’00”"},
      {"latitude of exactly 90", "+900000", "+0083000", {}, "+90°00’00”", "+008°30’00”"},
      {"longitude above 180", "+471500", "+1800001", {"Invalid longitude!"}, "+47°15’00”", "-008°30’00”"},
      {"both", "+910000", "-1810000", {"Invalid latitude!", "Invalid longitude!"}, "+47°15’00”", "-008°30’00”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    StoreSite();
    hints_.clear();
    Settings& settings = Open();
    settings.buttonLocationAtmosphereConfirm->click();
    settings.maskedTextBoxLatitude->setCursorPosition(0);
    QTest::keyClicks(settings.maskedTextBoxLatitude, c.latitudeKeys);
    settings.maskedTextBoxLongitude->setCursorPosition(0);
    QTest::keyClicks(settings.maskedTextBoxLongitude, c.longitudeKeys);
    settings.buttonLocationAtmosphereConfirm->click();

    std::vector<std::string> messages;
    for (const ShownHint& hint : hints_) {
      EXPECT_EQ(hint.title, "Error");
      EXPECT_FALSE(hint.question);
      messages.push_back(hint.text);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(Text(settings.maskedTextBoxLatitude), c.latitudeShown);
    EXPECT_EQ(Text(settings.maskedTextBoxLongitude), c.longitudeShown);
    // Both values are stored, the kept ones again.
    EXPECT_EQ(WritesOf("Latitude").size(), 1u);
    EXPECT_EQ(WritesOf("Longitude").size(), 1u);
  }
}

TEST_F(SettingsTest, AnUnfilledPlaceIsRefusedInChineseToo) {
  Store("Language", "1");
  Settings& settings = Open();
  settings.buttonLocationAtmosphereConfirm->click();
  // Deleting leaves the places unfilled, read as spaces.
  settings.maskedTextBoxLatitude->selectAll();
  QTest::keyClick(settings.maskedTextBoxLatitude, Qt::Key_Delete);
  settings.maskedTextBoxLatitude->setCursorPosition(0);
  QTest::keyClicks(settings.maskedTextBoxLatitude, "+4");
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+4 °  ’  ”");
  settings.buttonLocationAtmosphereConfirm->click();
  ASSERT_EQ(hints_.size(), 1u);
  EXPECT_EQ(hints_[0].title, "错误信息");
  EXPECT_EQ(hints_[0].text, "非法的纬度值！");
  EXPECT_EQ(state_->latitude, 47.25);
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
}

TEST_F(SettingsTest, CancelLeavesTheSiteAndTheDefaultAtmosphereWorksAlsoWhileEditing) {
  Settings& settings = Open();
  settings.buttonLocationAtmosphereConfirm->click();
  settings.maskedTextBoxLatitude->setCursorPosition(0);
  QTest::keyClicks(settings.maskedTextBoxLatitude, "-1");
  settings.maskedTextBoxTemperature->setCursorPosition(0);
  QTest::keyClicks(settings.maskedTextBoxTemperature, "-20");
  const std::size_t writes = settings_.writes().size();
  settings.buttonLocationAtmosphereCancel->click();
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "-20.0");  // kept until shown again
  EXPECT_FALSE(settings.maskedTextBoxLatitude->isEnabled());
  EXPECT_EQ(settings_.writes().size(), writes);
  EXPECT_EQ(state_->latitude, 47.25);

  state_->temperature = 300;
  state_->barometricPressure = 90000;
  settings.buttonLocationAtmosphereConfirm->click();
  settings.buttonDefaultAtmosphere->click();
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "+10.0");
  EXPECT_EQ(Text(settings.maskedTextBoxBarometricPressure), "101325");
  EXPECT_EQ(state_->temperature, 283.15);
  EXPECT_EQ(state_->barometricPressure, 101325);
  EXPECT_EQ(WritesOf("Temperature").back(), "283.15");
  EXPECT_TRUE(settings.maskedTextBoxTemperature->isEnabled());  // still editing
}

}  // namespace
}  // namespace corvane::testing
