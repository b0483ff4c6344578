/*
 * Runs Program::Initialize against a scratch machine and checks what it leaves behind: the result,
 * the hints, the registry keys, the log and the program's paths. A test changes the fixture's
 * members first, then Environment gathers them into the start-up's input, and Initialize runs it
 * while a watcher closes the modal hints. The tables reuse one fixture for their rows, so files
 * and registry values carry over from row to row unless the loop resets them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/core/registry_settings_store.h"
#include "app/program.h"
#include "app/windows/owner_drawn_button.h"
#include "app/windows/show_hint.h"
#include "platform/registry_store.h"
#include "tests/app/qt_test_application.h"
#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"

namespace corvane {
namespace {

struct ShownHint {
  QString title;
  QString text;
  bool singleOk;
};

// A scratch machine: a program folder with both companion programs, an empty registry and two
// required libraries that every machine has, until a test says otherwise.
class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureQtApplication(); }

  StartupTest()
      : registry_(root_.path() / "config" / "Corvane" / "registry.reg", root_.path() / "machine.reg"),
        settings_(registry_, [] {}) {
    programFolder_ = root_.path() / "data" / "Corvane Vexoro";
    std::filesystem::create_directories(programFolder_);
    PlaceCompanions();
  }

  void PlaceCompanions() {
    // Opening the stream is enough to create an empty file. The table of missing files calls this
    // again before each row, to put back what the row before removed.
    for (const char* companion : {"CorvaneModule01", "CorvaneModule03"}) std::ofstream(programFolder_ / companion);
  }

  // Reads the members at the time of the call, so a test must change requiredLibraries_ or
  // cameraModule_ before it. The result points into the fixture and must not outlive it.
  StartupEnvironment Environment() {
    StartupEnvironment environment;
    environment.requiredLibraries = requiredLibraries_;
    environment.programFolder = programFolder_;
    environment.cameraModule = cameraModule_;
    environment.registry = &registry_;
    environment.settings = &settings_;
    environment.version = ProgramVersion{2, 7, 3};
    return environment;
  }

  // Runs the start-up, closing and recording every hint it shows.
  bool Initialize(Program& program, const StartupEnvironment& environment) {
    // Initialize blocks while a modal hint is open; the watcher's timer fires inside the hint's
    // event loop and closes it. The cast to a reference throws if some other kind of window turns
    // up.
    testing::ModalWindowWatcher watcher([this](QWidget& window) {
      auto& hint = dynamic_cast<ShowHint&>(window);
      // Recorded before the close, because a closed window's button no longer counts as visible.
      shownHints_.push_back({hint.windowTitle(), hint.hintLabel()->text(), hint.middleOkButton()->isVisible()});
      hint.close();
    });
    return program.Initialize(environment);
  }

  // Members are built in the order declared: root_ gives registry_ its paths and registry_ is
  // passed to settings_. Moving root_ or registry_ down would use them before they exist.
  const TemporaryFolder root_;
  std::filesystem::path programFolder_;
  platform::RegistryStore registry_;
  RegistrySettingsStore settings_;
  std::vector<std::string> requiredLibraries_ = {"libstdc++.so.6", "libm.so.6"};
  std::filesystem::path cameraModule_ = CORVANE_CAMERA_MODULE_PATH;
  std::vector<ShownHint> shownHints_;
};

TEST_F(StartupTest, ACompleteMachineStartsAndLogsTheWindowTitle) {
  Program program;
  ASSERT_TRUE(Initialize(program, Environment()));
  EXPECT_TRUE(shownHints_.empty());

  EXPECT_TRUE(registry_.KeyExists(platform::RegistryHive::CurrentUser, kApplicationKeyPath));
  EXPECT_TRUE(registry_.KeyExists(platform::RegistryHive::CurrentUser, kMakerKeyPath));
  // The version {2, 7, 3} reads as 2.73: one point after the first number and none between the
  // other two.
  EXPECT_EQ(program.windowTitle, "Corvane Vexoro 2.73");
  EXPECT_EQ(program.darkFramePath, programFolder_ / "DarkFrame.bin");
  EXPECT_EQ(program.cameraEnumeratorPath, programFolder_ / "CorvaneModule01");
  EXPECT_EQ(program.mountReaderPath, programFolder_ / "CorvaneModule03");
  // The camera module gives closed captures until a run opens one.
  ASSERT_TRUE(program.cameraFactory);
  EXPECT_FALSE(program.cameraFactory()->IsOpened());

  // The day comes from the program's own start time, not from the clock now, so a test that runs
  // past midnight still looks for the right file name.
  const QDate startDate = program.startTime.date();
  const std::string logName = "Corvane Vexoro" + startDate.toString("yyyyMMdd").toStdString() + ".txt";
  EXPECT_EQ(program.log().file(), programFolder_ / "Logs" / logName);
  // regex_match must match the whole file, so this also proves that the log holds one line and
  // nothing after it.
  const std::regex firstLine(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} Corvane Vexoro 2\.73\r\n)");
  EXPECT_TRUE(std::regex_match(FileText(program.log().file()), firstLine)) << FileText(program.log().file());
}

TEST_F(StartupTest, TheFirstMissingFileEndsTheStartUp) {
  struct Case {
    const char* name;
    std::vector<std::string> requiredLibraries;
    std::vector<const char*> missingCompanions;
    std::string expectedText;  // after "Cannot find "
    std::filesystem::path cameraModule = CORVANE_CAMERA_MODULE_PATH;
  };
  const std::string folder = programFolder_.string();
  const std::vector<std::string> present = requiredLibraries_;
  // The rows with two faults fix the order of the checks: libraries as listed, then the camera
  // module, then CorvaneModule01 and last CorvaneModule03. The row "both companions" removes them
  // in the other order to show that the order of removal does not matter.
  const Case cases[] = {
      {"two libraries",
       {"libcorvane-absent-a.so.1", "libstdc++.so.6", "libcorvane-absent-b.so.1"},
       {},
       "libcorvane-absent-a.so.1"},
      {"the last library", {"libstdc++.so.6", "libcorvane-absent-b.so.1"}, {}, "libcorvane-absent-b.so.1"},
      {"a library before a companion", {"libcorvane-absent-a.so.1"}, {"CorvaneModule01"}, "libcorvane-absent-a.so.1"},
      {"the camera enumerator", present, {"CorvaneModule01"}, folder + "/CorvaneModule01"},
      {"the mount reader", present, {"CorvaneModule03"}, folder + "/CorvaneModule03"},
      {"both companions", present, {"CorvaneModule03", "CorvaneModule01"}, folder + "/CorvaneModule01"},
      {"the camera module", present, {}, folder + "/absent.so", programFolder_ / "absent.so"},
      {"a library before the camera module",
       {"libcorvane-absent-a.so.1"},
       {},
       "libcorvane-absent-a.so.1",
       programFolder_ / "absent.so"},
      {"the camera module before a companion",
       present,
       {"CorvaneModule01"},
       folder + "/absent.so",
       programFolder_ / "absent.so"},
      {"a file that is no module", present, {}, folder + "/CorvaneModule03", programFolder_ / "CorvaneModule03"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    requiredLibraries_ = testCase.requiredLibraries;
    cameraModule_ = testCase.cameraModule;
    PlaceCompanions();
    for (const char* companion : testCase.missingCompanions) std::filesystem::remove(programFolder_ / companion);
    shownHints_.clear();

    Program program;
    EXPECT_FALSE(Initialize(program, Environment()));
    // An assertion, not an expectation, since the lines below index the first hint.
    ASSERT_EQ(shownHints_.size(), 1u);
    EXPECT_EQ(shownHints_[0].title, "Error");
    EXPECT_TRUE(shownHints_[0].singleOk);
    EXPECT_EQ(shownHints_[0].text.toStdString(), "Cannot find " + testCase.expectedText);
  }
  // Nothing was opened or logged before the checks passed.
  EXPECT_FALSE(registry_.KeyExists(platform::RegistryHive::CurrentUser, kApplicationKeyPath));
  EXPECT_FALSE(std::filesystem::exists(programFolder_ / "Logs"));
}

TEST_F(StartupTest, AMissingVersionEndsTheStartUpSilently) {
  StartupEnvironment environment = Environment();
  // The version is the one thing taken away here, so the refusal without a hint can come from
  // nothing else.
  environment.version.reset();
  Program program;
  EXPECT_FALSE(Initialize(program, environment));
  EXPECT_TRUE(shownHints_.empty());
}

TEST_F(StartupTest, OnlyAStoredZeroOrOneChoosesTheLanguage) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // stored as a string value
    std::optional<std::uint32_t> number;  // stored as a number value instead
    int expectedLanguage;
  };
  // The "missing" row has to stay first: later rows write the same value and nothing clears it
  // between them. A row passes as 1 with a sign or spaces around the digit, but not with a decimal
  // point or when stored as a number.
  const Case cases[] = {
      {"missing", {}, {}, 0},    {"\"0\"", "0", {}, 0}, {"\"1\"", "1", {}, 1},   {"\" 1 \"", " 1 ", {}, 1},
      {"\"+1\"", "+1", {}, 1},   {"\"2\"", "2", {}, 0}, {"\"-1\"", "-1", {}, 0}, {"\"x\"", "x", {}, 0},
      {"\"1.0\"", "1.0", {}, 0}, {"empty", "", {}, 0},  {"number 1", {}, 1u, 0},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    if (testCase.text) registry_.WriteString(kMakerKeyPath, "Language", *testCase.text);
    if (testCase.number) registry_.WriteNumber(kMakerKeyPath, "Language", *testCase.number);
    Program program;
    // Starts from the opposite language, so a start-up that left the field alone would fail: a row
    // that expects 0 begins at 1.
    program.language = 1 - testCase.expectedLanguage;
    ASSERT_TRUE(Initialize(program, Environment()));
    EXPECT_EQ(program.language, testCase.expectedLanguage);
  }
}

TEST_F(StartupTest, ASecondStartAppendsToTheSameLog) {
  Program first;
  ASSERT_TRUE(Initialize(first, Environment()));
  Program second;
  ASSERT_TRUE(Initialize(second, Environment()));
  ASSERT_EQ(first.log().file(), second.log().file());

  const std::string log = FileText(second.log().file());
  // Exactly two lines: a second start that emptied the file would leave one, and a stray line
  // would break the match.
  const std::regex twoLines(R"((\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} Corvane Vexoro 2\.73\r\n){2})");
  EXPECT_TRUE(std::regex_match(log, twoLines)) << log;
}

}  // namespace
}  // namespace corvane
