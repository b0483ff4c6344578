// The settings window headless, opened from the main window: its controls, captions and layout in
// both languages, the typing into its masked boxes, every handler against the shared state and the
// store, the mount read with stand-in readers, and its closing.
#include "app/windows/settings.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <array>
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
    // Angles are decimal degrees and the temperature is in kelvin: the boxes show these values as
    // +47°15’00”, -008°30’00” and +10.0.
    Store("Latitude", "47.25");
    Store("Longitude", "-8.5");
    Store("Temperature", "283.15");
    Store("BarometricPressure", "101325");
  }

  // Opens the window from the main window's button, as the user does.
  Settings& Open() {
    // A test that needs to change state_ before the settings open calls MakeWindow itself; that
    // window is then kept and used here.
    if (!window_) MakeWindow();
    window_->buttonSettings->click();
    auto* settings = dynamic_cast<Settings*>(window_->settingsWindow());
    EXPECT_NE(settings, nullptr);
    return *settings;
  }

  // A stand-in mount reader in the scratch folder, with the library every machine has.
  MountReader Reader(const std::string& script, int waitMilliseconds = 500) {
    // The path is the same on every call, so a second Reader call replaces the script behind a
    // MountReader made earlier in the test.
    const std::filesystem::path program = root_.path() / "stand-in-reader";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    // Adds the execute right, which a file created by a stream does not have.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The C++ library stands in for the client library, so the check for it passes and the script
    // alone decides how the read ends.
    return MountReader{program, "libstdc++.so.6", waitMilliseconds};
  }

  // A fresh program, state and store with the site in it, for the next case of a table.
  void NextCase() {
    // StartOver comes first, so that the site goes into the new store and not the one being
    // replaced.
    StartOver();
    StoreSite();
    hints_.clear();
  }

  // The one hint shown so far, a message or a question.
  void ExpectOnlyHint(const std::string& title, const std::string& text) {
    // A wrong count ends this helper before it indexes the list, but the calling test goes on.
    ASSERT_EQ(hints_.size(), 1u);
    EXPECT_EQ(hints_[0].title, title);
    EXPECT_EQ(hints_[0].text, text);
  }

  // displayText keeps the unfilled places of a mask as spaces, where text() would drop them, so a
  // half-filled box can be compared as the user sees it.
  static std::string Text(const QLineEdit* box) { return box->displayText().toStdString(); }

  // Every modal hint is recorded and answered: OK, or Cancel while answerOk_ is cleared.
  std::vector<ShownHint> hints_;
  bool answerOk_ = true;
  // Declared after hints_ and answerOk_, which its action uses, so it is destroyed before them.
  // The action runs inside the hint's own event loop, while the handler that showed the hint is
  // still waiting for an answer.
  ModalWindowWatcher watcher_{[this](QWidget& modal) {
    auto& hint = dynamic_cast<ShowHint&>(modal);
    // The kind of hint is read from its buttons: a question shows the OK button beside Cancel, a
    // plain message the middle one. Clicking a button, rather than closing the hint, gives the
    // handler a real answer.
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
  // Positions are relative to the control's parent, as Qt gives them, so a control inside a group
  // box counts from the corner of that box. The sizes and places are those of English; the label
  // of the pressure and two buttons change in Chinese.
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
    // Looked up by object name at any depth, so a control whose object name is changed or left
    // unset fails here even if it is drawn correctly.
    const QWidget* control = settings.findChild<QWidget*>(placement.control);
    ASSERT_NE(control, nullptr) << placement.control;
    EXPECT_EQ(control->geometry(), placement.geometry) << placement.control;
    EXPECT_EQ(control->font().family(), "Segoe UI") << placement.control;
    EXPECT_EQ(control->font().pointSize(), placement.pointSize) << placement.control;
  }
  // The masks: "#" a digit, a sign or a space; "9" a digit; the rest literals.
  EXPECT_EQ(settings.maskedTextBoxLatitude->inputMask().toStdString(), "#99°99’99”");
  // One more digit for the degrees than the latitude has, since longitudes run to 180. That makes
  // eight places to type, the sign included, against seven for the latitude.
  EXPECT_EQ(settings.maskedTextBoxLongitude->inputMask().toStdString(), "#999°99’99”");
  EXPECT_EQ(settings.maskedTextBoxTemperature->inputMask().toStdString(), "#99.9");
  EXPECT_EQ(settings.maskedTextBoxBarometricPressure->inputMask().toStdString(), "999999");
  EXPECT_EQ(settings.maskedTextBoxX->inputMask().toStdString(), "9999.9");
  EXPECT_EQ(settings.maskedTextBoxY->inputMask().toStdString(), "9999.9");
  // The buttons are the shared owner-drawn ones.
  EXPECT_EQ(settings.findChildren<OwnerDrawnButton*>().size(), 8);
}

TEST_F(SettingsTest, ItOpensShowingTheStateWithTheBoxesClosedForTyping) {
  // The centre is stored in tenths: "4805" is 480.5 in the state and 0480.5 under the mask, which
  // has four places before the point.
  Store("CenterX", "4805");
  Store("CenterY", "6400");
  MakeWindow();
  // Set between MakeWindow and Open, because the settings window takes its ticks from the state as
  // it opens.
  state_->rawPreview = true;
  state_->autoConfirm = true;
  Settings& settings = Open();

  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxLongitude), "-008°30’00”");
  // 283.15 K less 273.15 is 10.0 degrees Celsius.
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "+10.0");
  EXPECT_EQ(Text(settings.maskedTextBoxBarometricPressure), "101325");
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0480.5");
  EXPECT_EQ(Text(settings.maskedTextBoxY), "0640.0");
  // Finds every line edit in the window, so a box added later is covered without a change here.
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

TEST_F(SettingsTest, TheSiteAndAtmosphereBoxesHoldTheirWholeTextSoNoSignIsCutOff) {
  // A long case for the longitude box: a minus sign and three digits of degrees, shown as
  // -171°30’00”.
  Store("Longitude", "-171.5");
  Settings& settings = Open();
  // A line edit keeps a margin of two pixels on each side of its text.
  constexpr int kTextMargins = 4;
  for (const QLineEdit* box : {settings.maskedTextBoxLatitude, settings.maskedTextBoxLongitude,
                               settings.maskedTextBoxTemperature, settings.maskedTextBoxBarometricPressure}) {
    // Measured with the box's own font and with the mask's literals included, since the degree,
    // minute and second marks take up room too.
    const int width = QFontMetrics(box->font()).horizontalAdvance(box->displayText());
    EXPECT_LE(width + kTextMargins, box->width()) << box->objectName().toStdString() << " " << Text(box);
  }
}

TEST_F(SettingsTest, CaptionsAndLayoutFollowTheLanguageAtTheNextRefresh) {
  Settings& settings = Open();
  EXPECT_EQ(settings.windowTitle(), "Settings");
  EXPECT_EQ(settings.groupBoxDarkFrame->title(), "Dark Frame Management");
  EXPECT_EQ(settings.buttonLocationAtmosphereConfirm->text(), "Change");
  EXPECT_EQ(settings.checkBoxAutoConfirmPosition2->text(), "Auto Confirm\nPosition 2");

  program_.language = 1;
  // Changing the language does not touch the window by itself. Its periodic refresh picks the
  // change up, so the test waits for the title and can then check the other captions.
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.windowTitle() == QString::fromUtf8("设置"); }, 2000));
  EXPECT_EQ(settings.checkBoxRAW->text(), QString::fromUtf8("原始图像"));
  EXPECT_EQ(settings.groupBoxLocation->title(), QString::fromUtf8("地理位置"));
  EXPECT_EQ(settings.labelBarometricPressure->text(), QString::fromUtf8("大气压强"));
  EXPECT_EQ(settings.buttonReadFromMount->text(), QString::fromUtf8("从赤道仪读取经纬度"));
  EXPECT_EQ(settings.buttonCenterCancel->text(), QString::fromUtf8("清除相机中心"));
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), QString::fromUtf8("拍摄暗场帧"));
  EXPECT_EQ(settings.labelX->text(), "X");
  EXPECT_EQ(settings.label1->text(), QString::fromUtf8("℃"));
  // The layout follows the language as well: this label moves from x 3 to x 10, and the three
  // widgets below go from 10 to 12 points.
  EXPECT_EQ(settings.labelBarometricPressure->pos(), QPoint(10, 105));
  for (const QWidget* widget :
       {static_cast<QWidget*>(settings.labelBarometricPressure), static_cast<QWidget*>(settings.buttonReadFromMount),
        static_cast<QWidget*>(settings.buttonDefaultAtmosphere)}) {
    EXPECT_EQ(widget->font().pointSize(), 12) << widget->objectName().toStdString();
  }

  // Going back proves that the English layout is set again and was not just the state the window
  // was built in.
  program_.language = 0;
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.windowTitle() == "Settings"; }, 2000));
  EXPECT_EQ(settings.labelBarometricPressure->pos(), QPoint(3, 105));
  EXPECT_EQ(settings.labelBarometricPressure->font().pointSize(), 10);
  EXPECT_EQ(settings.buttonDefaultAtmosphere->font().pointSize(), 10);
}

TEST_F(SettingsTest, TheDarkFrameButtonCountsDownTheRunsFirstTwentySeconds) {
  MakeWindow();
  std::int64_t now = 0;
  // The clock reads the test's own variable, so twenty seconds pass without waiting for them. It
  // is installed before Open, so the first caption is already computed from it.
  state_->sessionClock = Stopwatch([&now] { return now; });
  state_->sessionClock.Start();
  state_->connected = true;
  state_->frameCount = 1;
  Settings& settings = Open();
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), "Take Dark Frame (20)");
  EXPECT_FALSE(settings.buttonTakeDarkFrame->isEnabled());

  // That is 195,000,000 ticks. Half a second is left and the caption shows 1, so the remainder is
  // rounded up and the countdown does not show 0 while the button is still disabled.
  now = 19'500'000 * 10;  // 19.5 s in 100-ns ticks
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.buttonTakeDarkFrame->text() == "Take Dark Frame (1)"; }, 2000));
  EXPECT_FALSE(settings.buttonTakeDarkFrame->isEnabled());
  // At exactly 20 s the button is enabled and the number goes from the caption: the limit itself
  // no longer counts as waiting.
  now = 20'000'000 * 10;
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.buttonTakeDarkFrame->isEnabled(); }, 2000));
  EXPECT_EQ(settings.buttonTakeDarkFrame->text(), "Take Dark Frame");
}

TEST_F(SettingsTest, TypingOverwritesThePlacesAndConfirmStoresTheSite) {
  Settings& settings = Open();
  // The same button starts and ends the editing: the first click opens the boxes, the second reads
  // and stores them.
  settings.buttonLocationAtmosphereConfirm->click();
  EXPECT_TRUE(settings.maskedTextBoxLatitude->isEnabled());
  EXPECT_TRUE(settings.maskedTextBoxBarometricPressure->isEnabled());
  // The centre has its own pair of buttons, so editing the site leaves its boxes closed.
  EXPECT_FALSE(settings.maskedTextBoxX->isEnabled());
  // Called directly so that the captions are up to date now, without waiting for the next refresh.
  settings.SetText();
  EXPECT_EQ(settings.buttonLocationAtmosphereConfirm->text(), "Confirm");
  EXPECT_TRUE(settings.buttonLocationAtmosphereCancel->isVisible());

  // Typed over what is shown; the literals are stepped over.
  const auto type = [](QLineEdit* box, const char* keys) {
    // Typing in a masked box replaces the place under the cursor, so starting at 0 overwrites the
    // value from the sign on. The keys leave out the literals: "-335210" gives -33°52’10”.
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
  // 33 + 52/60 + 10/3600 = 33.869444, with the sign applied to the whole and not to the degrees
  // alone. In the same way 151°12’30” is 151.208333.
  EXPECT_NEAR(state_->latitude, -33.869444444, 1e-9);
  EXPECT_NEAR(state_->longitude, 151.208333333, 1e-9);
  // The typed -5.5 degrees Celsius is kept in kelvin: 273.15 - 5.5 = 267.65.
  EXPECT_DOUBLE_EQ(state_->temperature, 267.65);
  EXPECT_EQ(state_->barometricPressure, 98000);
  // The leading zero that the mask needs is not stored.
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
  // The limits are inclusive: 90°00’00” is taken, one second more is refused. The two values are
  // judged apart, so in the first row the latitude falls back to the kept 47.25 while the new
  // longitude of +008°30’00” is accepted.
  const Case cases[] = {
      {"latitude above 90", "+900001", "+0083000", {"Invalid latitude!"}, "+47°15’00”", "+008°30’00”"},
      {"latitude of exactly 90", "+900000", "+0083000", {}, "+90°00’00”", "+008°30’00”"},
      {"longitude above 180", "+471500", "+1800001", {"Invalid longitude!"}, "+47°15’00”", "-008°30’00”"},
      {"both", "+910000", "-1810000", {"Invalid latitude!", "Invalid longitude!"}, "+47°15’00”", "-008°30’00”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Settings& settings = Open();
    settings.buttonLocationAtmosphereConfirm->click();
    settings.maskedTextBoxLatitude->setCursorPosition(0);
    QTest::keyClicks(settings.maskedTextBoxLatitude, c.latitudeKeys);
    settings.maskedTextBoxLongitude->setCursorPosition(0);
    QTest::keyClicks(settings.maskedTextBoxLongitude, c.longitudeKeys);
    settings.buttonLocationAtmosphereConfirm->click();

    // Collected into a list so that one comparison checks the number, the wording and the order of
    // the messages, the latitude's first.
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
  // Stored before Open creates the main window, so the program starts in Chinese and needs no
  // refresh to change over.
  Store("Language", "1");
  Settings& settings = Open();
  settings.buttonLocationAtmosphereConfirm->click();
  // Deleting leaves the places unfilled, read as spaces.
  settings.maskedTextBoxLatitude->selectAll();
  QTest::keyClick(settings.maskedTextBoxLatitude, Qt::Key_Delete);
  settings.maskedTextBoxLatitude->setCursorPosition(0);
  // Fills the sign and one digit and leaves the other five places blank.
  QTest::keyClicks(settings.maskedTextBoxLatitude, "+4");
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+4 °  ’  ”");
  settings.buttonLocationAtmosphereConfirm->click();
  ExpectOnlyHint("错误信息", "非法的纬度值！");
  // The refused text does not reach the state, and the box goes back to the value the state kept.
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
  // Counted just before the click, so the comparison below covers writes under any name and not
  // just those of the site.
  const std::size_t writes = settings_.writes().size();
  settings.buttonLocationAtmosphereCancel->click();
  // Cancel puts the latitude back from the state but not the temperature, where "-20" typed over
  // +10.0 still reads -20.0.
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "-20.0");  // kept until shown again
  EXPECT_FALSE(settings.maskedTextBoxLatitude->isEnabled());
  EXPECT_EQ(settings_.writes().size(), writes);
  EXPECT_EQ(state_->latitude, 47.25);

  // Moves the state away from the standard values first; otherwise the button could do nothing and
  // the checks below would still pass.
  state_->temperature = 300;
  state_->barometricPressure = 90000;
  settings.buttonLocationAtmosphereConfirm->click();
  // Takes effect at once: the state and the store change without a click on Confirm, and the boxes
  // stay open.
  settings.buttonDefaultAtmosphere->click();
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "+10.0");
  EXPECT_EQ(Text(settings.maskedTextBoxBarometricPressure), "101325");
  EXPECT_EQ(state_->temperature, 283.15);
  EXPECT_EQ(state_->barometricPressure, 101325);
  EXPECT_EQ(WritesOf("Temperature").back(), "283.15");
  EXPECT_TRUE(settings.maskedTextBoxTemperature->isEnabled());  // still editing
}

TEST_F(SettingsTest, ATypedCenterIsClampedStoredAndShown) {
  Settings& settings = Open();
  settings.buttonCenterConfirm->click();
  EXPECT_TRUE(settings.maskedTextBoxX->isEnabled());
  EXPECT_FALSE(settings.maskedTextBoxLatitude->isEnabled());
  settings.SetText();
  EXPECT_EQ(settings.buttonCenterConfirm->text(), "Confirm");
  EXPECT_EQ(settings.buttonCenterCancel->text(), "Cancel");

  settings.maskedTextBoxX->setCursorPosition(0);
  // Fills the five places as 1000.0, which is above the largest x of 960. The y typed as 06405 is
  // 640.5 and is kept as it stands.
  QTest::keyClicks(settings.maskedTextBoxX, "10000");
  settings.maskedTextBoxY->setCursorPosition(0);
  QTest::keyClicks(settings.maskedTextBoxY, "06405");
  EXPECT_EQ(Text(settings.maskedTextBoxX), "1000.0");
  settings.buttonCenterConfirm->click();
  EXPECT_EQ(state_->centerX, 960);
  EXPECT_EQ(state_->centerY, 640.5);
  EXPECT_TRUE(state_->centerKnown);
  // A typed centre counts as fully confirmed: three is also the length of the arrays of confirmed
  // positions.
  EXPECT_EQ(state_->confirmedCount, 3);
  EXPECT_TRUE(state_->captionsDirty);
  // The clamped value is what gets stored, in tenths: 960 becomes "9600".
  EXPECT_EQ(WritesOf("CenterX"), std::vector<std::string>{"9600"});
  EXPECT_EQ(WritesOf("CenterY"), std::vector<std::string>{"6405"});
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0960.0");
  EXPECT_FALSE(settings.maskedTextBoxX->isEnabled());
  settings.SetText();
  EXPECT_EQ(settings.buttonCenterConfirm->text(), "Input Center of Camera");
}

TEST_F(SettingsTest, ACenterOfZeroLeavesItKnownAndOneThatDoesNotReadIsRefused) {
  Store("CenterX", "4805");
  Store("CenterY", "6400");
  MakeWindow();
  ASSERT_TRUE(state_->centerKnown);
  Settings& settings = Open();

  // Typed as 480 and .5: the unfilled place before the point does not read.
  settings.buttonCenterConfirm->click();
  settings.maskedTextBoxX->selectAll();
  // The typed point jumps to the point in the mask and leaves the fourth place blank, so the
  // digits stand one place too far left.
  QTest::keyClicks(settings.maskedTextBoxX, "480.5");
  EXPECT_EQ(Text(settings.maskedTextBoxX), "480 .5");
  settings.buttonCenterConfirm->click();
  EXPECT_EQ(state_->centerX, 480.5);
  // The state would read 480.5 either way, as that was stored before. The missing write is what
  // shows that the entry was refused.
  EXPECT_TRUE(WritesOf("CenterX").empty());
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0480.5");

  settings.buttonCenterConfirm->click();
  for (QLineEdit* box : {settings.maskedTextBoxX, settings.maskedTextBoxY}) {
    box->setCursorPosition(0);
    QTest::keyClicks(box, "00000");
  }
  settings.buttonCenterConfirm->click();
  // One write in all: the refused entry before it added none.
  EXPECT_EQ(WritesOf("CenterX"), std::vector<std::string>{"0"});
  EXPECT_EQ(state_->centerX, 0);
  // Zero typed by the user is a centre like any other. The button that clears the centre stores
  // "0" as well, but it also resets centerKnown and the count.
  EXPECT_TRUE(state_->centerKnown);
  EXPECT_EQ(state_->confirmedCount, 3);
}

TEST_F(SettingsTest, CancelShowsTheStoredCenterAndClearForgetsTheConfirmedPositions) {
  Store("CenterX", "4805");
  Store("CenterY", "6400");
  Settings& settings = Open();
  settings.buttonCenterConfirm->click();
  settings.maskedTextBoxX->setCursorPosition(0);
  // Would read as 123.4 if it were confirmed.
  QTest::keyClicks(settings.maskedTextBoxX, "01234");
  settings.buttonCenterCancel->click();
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0480.5");
  EXPECT_FALSE(settings.maskedTextBoxX->isEnabled());
  EXPECT_TRUE(WritesOf("CenterX").empty());

  // Filled by hand so that the zeros expected below can only come from the clearing.
  state_->confirmedPoleX = {100, 200, 300};
  state_->confirmedPoleY = {400, 500, 600};
  settings.SetText();
  // This button cancels while the boxes are open and clears when they are closed. The caption is
  // asserted first, so that the click below is known to clear.
  ASSERT_EQ(settings.buttonCenterCancel->text(), "Clear Center of Camera");
  settings.buttonCenterCancel->click();
  EXPECT_FALSE(state_->centerKnown);
  EXPECT_EQ(state_->confirmedCount, 0);
  EXPECT_EQ(state_->confirmedPoleX, (std::array<double, 3>{}));
  EXPECT_EQ(state_->confirmedPoleY, (std::array<double, 3>{}));
  EXPECT_EQ(WritesOf("CenterX"), std::vector<std::string>{"0"});
  EXPECT_EQ(WritesOf("CenterY"), std::vector<std::string>{"0"});
  EXPECT_EQ(Text(settings.maskedTextBoxX), "0000.0");
  EXPECT_EQ(Text(settings.maskedTextBoxY), "0000.0");
}

TEST_F(SettingsTest, TakingADarkFrameAsksToCoverTheCameraWithASingleOk) {
  MakeWindow();
  state_->connected = true;
  Settings& settings = Open();
  ASSERT_TRUE(settings.buttonTakeDarkFrame->isEnabled());
  // A question closed by its close box left -1 behind; this message still offers only OK.
  program_.hintResult = -1;
  settings.buttonTakeDarkFrame->click();
  ExpectOnlyHint("Hint", "Please cover your camera, press OK when you are ready.");
  EXPECT_FALSE(hints_[0].question);
  // The handler leaves a request in the state; no frame is taken within the click.
  EXPECT_TRUE(state_->darkFrameRequested);
  EXPECT_TRUE(state_->captionsDirty);
}

TEST_F(SettingsTest, LoadingTheLastDarkFrameAsksFirstWhenOneIsPresent) {
  struct Case {
    const char* name;
    bool present;
    bool answerOk;
    std::size_t questions;
    bool requested;
  };
  // The question is asked only when a frame would be overwritten, so the first row expects no hint
  // and its answer plays no part.
  const Case cases[] = {
      {"none present", false, true, 0, true},
      {"present, OK", true, true, 1, true},
      {"present, Cancel", true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    hints_.clear();
    MakeWindow();
    state_->darkFramePresent = c.present;
    // Starts as true so that a request can be seen to reset it. After a refusal it must still be
    // true, which the last check expects as the opposite of c.requested.
    state_->darkFrameLoadTried = true;
    answerOk_ = c.answerOk;
    Open().buttonLoadLastDarkFrame->click();
    ASSERT_EQ(hints_.size(), c.questions);
    if (c.questions > 0) {
      EXPECT_TRUE(hints_[0].question);
      EXPECT_EQ(hints_[0].text, "Valid dark frame present, do you want to overwrite the current dark frame?");
    }
    EXPECT_EQ(state_->darkFrameLoadRequested, c.requested);
    EXPECT_EQ(state_->darkFrameLoadTried, !c.requested);
  }
}

TEST_F(SettingsTest, TheCheckBoxesSetTheStateAndOnlyAutoConfirmIsStored) {
  Settings& settings = Open();
  settings.checkBoxRAW->click();
  EXPECT_TRUE(state_->rawPreview);
  EXPECT_TRUE(state_->captionsDirty);
  settings.checkBoxAutoConfirmPosition2->click();
  EXPECT_TRUE(state_->autoConfirm);
  settings.checkBoxAutoConfirmPosition2->click();
  EXPECT_FALSE(state_->autoConfirm);
  // Both clicks are stored, as "1" for ticked and "0" for unticked, in the order they were made.
  EXPECT_EQ(WritesOf("AutoConfirm"), (std::vector<std::string>{"1", "0"}));
  EXPECT_TRUE(WritesOf("RAW").empty());
}

TEST_F(SettingsTest, AnUntickedBoxShowsOnTheBlackWindowAndATickedOneShowsItsTick) {
  Settings& settings = Open();
  settings.show();
  // The box sits left of the caption, in the first 20 pixels of the control.
  const auto pixelsOfBox = [&](QColor colour) {
    const QImage image = settings.checkBoxRAW->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      // The bound keeps the caption out of the count, and the minimum guards against a grabbed
      // image narrower than 20 pixels.
      for (int x = 0; x < std::min(image.width(), 20); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(pixelsOfBox(Qt::white), 50);
  // Black is already there before the tick, from the window behind the box, so the test compares
  // two counts and sets no fixed number.
  const int blackUnticked = pixelsOfBox(Qt::black);
  settings.checkBoxRAW->click();
  EXPECT_GT(pixelsOfBox(Qt::black), blackUnticked) << "the tick is drawn in black on the white box";
}

// --- the mount read -------------------------------------------------------------------------

// The stand-in reader cannot reach the settings in memory, so the store already holds what a
// reader that succeeds writes; only a read that succeeds may take it.
class MountReadTest : public SettingsTest {
 protected:
  Settings& OpenWithReader(const MountReader& reader) {
    // The main window is made before the values below are stored, so the state keeps the fixture's
    // site of 47.25 while the store holds the southern one. A test can then tell by the latitude
    // whether the read was taken over.
    MakeWindow();
    Store("Latitude", "-33.875");
    Store("Longitude", "151.25");
    Store("Temperature", "300");
    Store("BarometricPressure", "90000");
    Settings& settings = Open();
    settings.SetMountReader(reader);
    return settings;
  }
};

TEST_F(MountReadTest, AReadThatSucceedsShowsTheSiteAndLeavesTheButtonDisabled) {
  Settings& settings = OpenWithReader(Reader("exit 0\n"));
  // Returns after the reader has ended and the watcher has answered the hint, so the results can
  // be checked at once.
  settings.buttonReadFromMount->click();
  ExpectOnlyHint("Hint", "Get latitude and longitude from the mount succeed!");
  EXPECT_EQ(state_->latitude, -33.875);
  // The atmosphere is taken from the store along with the site, although its box keeps the old
  // text.
  EXPECT_EQ(state_->temperature, 300);
  // 0.875 of a degree is 52.5 minutes, shown as 52’30”.
  EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "-33°52’30”");
  EXPECT_EQ(Text(settings.maskedTextBoxLongitude), "+151°15’00”");
  EXPECT_EQ(Text(settings.maskedTextBoxTemperature), "+10.0");  // not shown again
  EXPECT_FALSE(settings.buttonReadFromMount->isEnabled());
  EXPECT_EQ(state_->usableStarCount[0], 0);  // the southern targets
}

TEST_F(MountReadTest, AReadThatFailsLeavesTheSiteAndEnablesTheButtonAgain) {
  struct Case {
    const char* name;
    std::string script;
    int waitMilliseconds;
  };
  const std::filesystem::path pidFile = root_.path() / "reader.pid";
  // The second script writes its process number and then turns into sleep through exec, which
  // keeps that number. The file therefore names the process that is still running when the wait of
  // 300 ms ends.
  const Case cases[] = {
      {"exit 1", "exit 1\n", 500},
      {"still running after the wait", "echo $$ > '" + pidFile.string() + "'\nexec sleep 30\n", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Settings& settings = OpenWithReader(Reader(c.script, c.waitMilliseconds));
    settings.buttonReadFromMount->click();
    ExpectOnlyHint("Error", "Failed to get latitude and longitude from the mount!");
    EXPECT_EQ(state_->latitude, 47.25);
    EXPECT_EQ(Text(settings.maskedTextBoxLatitude), "+47°15’00”");
    // Enabled again so that the user can retry; after a read that succeeds it stays disabled.
    EXPECT_TRUE(settings.buttonReadFromMount->isEnabled());
  }
  // The reader that outlasted the wait was left running.
  const pid_t reader = std::stoi(FileText(pidFile));
  // Signal 0 is not delivered and just reports whether the process exists. The kill after it ends
  // the sleep, which would otherwise outlive the test by up to 30 seconds.
  EXPECT_EQ(::kill(reader, 0), 0);
  ::kill(reader, SIGKILL);
}

TEST_F(MountReadTest, AReaderThatCannotStartOrAMissingClientLibraryIsReported) {
  // This reader would succeed if it were started, so the report can come only from the library
  // that is not there.
  MountReader missingLibrary = Reader("exit 0\n");
  missingLibrary.clientLibrarySoname = "libcorvane-absent-indiclient.so.1";
  struct Case {
    const char* name;
    MountReader reader;
    const char* language;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"reader removed", MountReader{root_.path() / "absent", "libstdc++.so.6", 500}, "0", "Error",
       "Failed to get latitude and longitude from the mount!"},
      {"no client library", missingLibrary, "0", "Error", "INDI client library is not installed!"},
      {"no client library, Chinese", missingLibrary, "1", "错误信息", "未检测到INDI客户端库！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps of NextCase are written out here, with the language added before OpenWithReader
    // makes the window.
    StartOver();
    StoreSite();
    Store("Language", c.language);
    hints_.clear();
    Settings& settings = OpenWithReader(c.reader);
    settings.buttonReadFromMount->click();
    ExpectOnlyHint(c.title, c.text);
    // The store holds the southern site in these cases too, so 47.25 shows that neither failure
    // took it over.
    EXPECT_EQ(state_->latitude, 47.25);
    EXPECT_TRUE(settings.buttonReadFromMount->isEnabled());
  }
}

TEST_F(MountReadTest, TheWindowMayCloseWhileTheReaderRuns) {
  // The reader needs 0.3 s, within the default wait of 500 ms, so the read succeeds although the
  // window closes early.
  Settings& settings = OpenWithReader(Reader("sleep 0.3\nexit 0\n"));
  const QPointer<Settings> window(&settings);
  // Fires 50 ms into the wait, which works only because the handler goes on processing events
  // while the reader runs.
  QTimer::singleShot(50, &settings, [&settings] { settings.close(); });
  settings.buttonReadFromMount->click();
  EXPECT_FALSE(state_->settingsOpen);
  // Not freed under the handler that was waiting, only after it.
  EXPECT_FALSE(window.isNull());
  // The read still completes and reports.
  EXPECT_EQ(state_->latitude, -33.875);
  ASSERT_EQ(hints_.size(), 1u);
  EXPECT_EQ(hints_[0].text, "Get latitude and longitude from the mount succeed!");
  // The test runs outside any event loop, where Qt frees deferred windows only when asked to.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The pointer turns null when the window is destroyed, so together with the check above it
  // brackets the moment of freeing.
  EXPECT_TRUE(window.isNull());
}

// --- closing --------------------------------------------------------------------------------

TEST_F(SettingsTest, ClosingMarksTheWindowClosedAndStopsTheRefresh) {
  Settings& settings = Open();
  ASSERT_TRUE(state_->settingsOpen);
  const QPointer<Settings> window(&settings);
  settings.close();
  EXPECT_FALSE(state_->settingsOpen);
  // The window is freed some time after close returns. The result is not used here because the
  // next line checks the pointer itself.
  ProcessEventsUntil([&] { return window.isNull(); }, 1000);
  EXPECT_TRUE(window.isNull());
  // The main window gives up its pointer too, so it does not refer to a window that is gone.
  EXPECT_EQ(window_->settingsWindow(), nullptr);
}

// Written when CORVANE_SCREENSHOT_DIR is set: docs/settings-english.png, docs/settings-chinese.png.
TEST_F(SettingsTest, BothLanguagesDrawTheirCaptions) {
  struct Case {
    const char* language;
    const char* screenshot;
  };
  for (const Case& c : {Case{"0", "settings-english.png"}, Case{"1", "settings-chinese.png"}}) {
    SCOPED_TRACE(c.language);
    StartOver();
    StoreSite();
    Store("Language", c.language);
    Store("CenterX", "4805");
    Store("CenterY", "6400");
    Settings& settings = Open();
    settings.show();
    const QImage image = settings.grab().toImage();
    // A grab has the screen's real pixels, so on a display with a ratio of 2 the image is 1408 by
    // 622.
    EXPECT_EQ(image.size(), QSize(704, 311) * image.devicePixelRatio());
    // Red captions on black.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      // Goes by the red channel alone, so the white of the tick boxes is counted along with the
      // red captions.
      for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y).red() > 128 ? 1 : 0;
    }
    EXPECT_GT(red, 1000);
    if (const char* folder = std::getenv("CORVANE_SCREENSHOT_DIR")) {
      // The folder has to exist already, since saving an image does not create it.
      EXPECT_TRUE(image.save(QString::fromStdString((std::filesystem::path(folder) / c.screenshot).string()), "PNG"));
    }
  }
}

}  // namespace
}  // namespace corvane::testing
