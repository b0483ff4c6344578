/*
 * Drives position confirmation against a scripted window, a fake settings store and a temporary
 * log, and checks the shared state, the stored writes, the log lines and the order of window
 * calls. Cases run once per language: hints follow the language, while log lines stay English.
 * Positions go in through ConfirmAt, or, for an accepted estimate, are placed in the state before
 * ConfirmPosition2 runs. The shared state outlives each test, so a test has to set whatever it
 * relies on beyond the two fields that the fixture resets.
 */
#include "app/core/position_confirmation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_settings_store.h"
#include "tests/support/scripted_main_window_view.h"
#include "tests/support/temporary_log.h"

namespace corvane {
namespace {

using Hint = ScriptedMainWindowView::Hint;

// The row ends up in poleX and the column in poleY, so {100, 300} is reported as "X: 100.00, Y:
// 300.00".
struct Point {
  double row;
  double column;
};

// The parameter is the language number, 0 for English and 1 for Chinese. Window, store and log are
// new for each test; the state is not.
class PositionConfirmationTest : public ::testing::TestWithParam<int> {
 protected:
  // Resets only the count and the known flag. Other fields, such as centerX or autoConfirm, still
  // hold what an earlier test left in them.
  PositionConfirmationTest() {
    state.confirmedCount = 0;
    state.centerKnown = false;
  }

  // The button as the window dispatches it, on a frame solved at `pole`.
  void ConfirmAt(Point pole) {
    state.poleX = pole.row;
    state.poleY = pole.column;
    state.matchedStarCount = 0;
    ConfirmPosition(state, program, view);
  }

  // The function-local static is built on the first call and then reused by every test in the
  // process.
  static SharedState& Shared() {
    static const std::unique_ptr<SharedState> shared = InitializeSharedState();
    return *shared;
  }

  // A reference, so changes made through it persist into the next test.
  SharedState& state = Shared();
  FakeSettingsStore store;
  TemporaryLog log;
  int language = GetParam();
  // Members initialise in declaration order, and this initialiser reads log, store and language,
  // so it has to stay below them.
  ProgramContext program{log.log(), store, language, {}, {}, {}};
  ScriptedMainWindowView view;
};

INSTANTIATE_TEST_SUITE_P(Languages, PositionConfirmationTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest puts this text into the test name, where only letters,
                           // digits and underscores are accepted.
                           return info.param == 0 ? "English" : "Chinese";
                         });

TEST_P(PositionConfirmationTest, EachPositionIsLoggedInEnglishAndShownModallyBeforeItCounts) {
  std::vector<int> countsWhileShown;
  // Runs while a modal hint is open and captures the count at that moment. The expected 0, 1, 2
  // shows that the count rises only after the hint has closed.
  view.whileModalHintOpen = [&](const Hint&) { countsWhileShown.push_back(state.confirmedCount); };
  ConfirmAt({100, 100});
  ConfirmAt({100, 300});
  ConfirmAt({300.004, 99.996});  // two decimals: "300.00", "100.00"

  EXPECT_EQ(countsWhileShown, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(state.confirmedCount, 3);
  EXPECT_TRUE(state.centerKnown);
  // The first two points put the centre on column 200, and the third, slightly off (300, 100),
  // moves its row to about 200.004. The tolerance of 0.01 covers that.
  EXPECT_NEAR(state.centerX, 200, 0.01);
  EXPECT_NEAR(state.centerY, 200, 0.01);

  const std::vector<std::string> english = {"Position 1 has been confirmed! X: 100.00, Y: 100.00",
                                            "Position 2 has been confirmed! X: 100.00, Y: 300.00",
                                            "Position 3 has been confirmed! X: 300.00, Y: 100.00"};
  const std::vector<std::string> chinese = {"已确认位置1！ X: 100.00, Y: 100.00", "已确认位置2！ X: 100.00, Y: 300.00",
                                            "已确认位置3！ X: 300.00, Y: 100.00"};
  std::vector<Hint> shown;
  for (std::size_t i = 0; i < english.size(); ++i) {
    shown.push_back(language == 0 ? Hint{true, "Hint", english[i]} : Hint{true, "提示", chinese[i]});
  }
  EXPECT_EQ(view.hints(), shown);
  // The centre found at position 3 is saved (and logged by the save) before it is reported.
  const std::vector<std::string> lines = log.Texts();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], english[0]);
  EXPECT_EQ(lines[1], english[1]);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the computed digits open.
  EXPECT_EQ(lines[2].rfind("Center: (", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], english[2]);

  // One confirmation: the button off, captions with the position recorded, the wait for the
  // user, then captions again with the new count.
  const std::vector<std::string> firstCalls(view.calls().begin(), view.calls().begin() + 4);
  EXPECT_EQ(firstCalls,
            (std::vector<std::string>{"SetConfirmPositionEnabled(0)", "SetText",
                                      "ShowHintDialog(" + shown[0].title + "|" + shown[0].text + ")", "SetText"}));
}

TEST_P(PositionConfirmationTest, ThirdPositionOnOneLineIsNotCountedAndAnotherIsAskedFor) {
  // Recognisable values that a refused position must leave as they are.
  state.centerX = 12;
  state.centerY = 34;
  ConfirmAt({100, 100});
  ConfirmAt({200, 200});
  const std::size_t linesBefore = log.Texts().size();
  const std::size_t writesBefore = store.writes().size();
  // All three points have equal row and column, so they lie on the diagonal and no circle passes
  // through them.
  ConfirmAt({300.5, 300.5});

  EXPECT_EQ(state.confirmedCount, 2);
  EXPECT_FALSE(state.centerKnown);
  EXPECT_EQ(state.centerX, 12);
  EXPECT_EQ(state.centerY, 34);
  EXPECT_EQ(store.writes().size(), writesBefore);
  const std::string english =
      "Position 3 was not confirmed! X: 300.50, Y: 300.50 lies on one line with positions 1 and 2. Please slew the "
      "HA (RA) axis to another position and confirm again.";
  const Hint asked = language == 0
                         ? Hint{true, "Hint", english}
                         : Hint{true, "提示",
                                "位置3未确认！ X: 300.50, Y: 300.50 "
                                "与位置1和位置2在同一直线上，请转动赤道仪的时角(赤经)轴到另一位置后再次确认."};
  EXPECT_EQ(view.hints().back(), asked);
  const std::vector<std::string> lines = log.Texts();
  ASSERT_EQ(lines.size(), linesBefore + 1);
  EXPECT_EQ(lines.back(), english);
  // A refused position ends with the hint. The second SetText of an accepted one is absent, as the
  // count has not changed.
  const std::vector<std::string> lastCalls(view.calls().end() - 3, view.calls().end());
  EXPECT_EQ(lastCalls, (std::vector<std::string>{"SetConfirmPositionEnabled(0)", "SetText",
                                                 "ShowHintDialog(" + asked.title + "|" + asked.text + ")"}));

  // Position 3 from elsewhere still ends the three-point method.
  ConfirmAt({100, 300});
  EXPECT_EQ(state.confirmedCount, 3);
  EXPECT_TRUE(state.centerKnown);
  // The points (100,100), (200,200) and (100,300) form a right angle at (200,200), so the centre
  // is midway between the other two, at (100,200).
  EXPECT_NEAR(state.centerX, 100, 0.01);
  EXPECT_NEAR(state.centerY, 200, 0.01);
}

TEST_P(PositionConfirmationTest, ClickWithEveryPositionConfirmedOnlyDisablesTheButton) {
  ConfirmAt({100, 100});
  state.confirmedCount = 3;  // a centre typed in the settings window meanwhile
  state.centerKnown = true;
  // Switched on by hand so that the click can be seen to switch it off.
  view.SetConfirmPositionEnabled(true);
  const std::size_t hintsBefore = view.hints().size();
  const std::size_t linesBefore = log.Texts().size();
  ConfirmAt({300, 300});
  EXPECT_FALSE(view.ConfirmPositionEnabled());
  EXPECT_EQ(state.confirmedCount, 3);
  EXPECT_EQ(view.hints().size(), hintsBefore);
  EXPECT_EQ(log.Texts().size(), linesBefore);
  EXPECT_EQ(view.calls().back(), "SetText");
}

TEST_P(PositionConfirmationTest, AcceptedEstimateIsLoggedInEnglishAndShownWithoutWaiting) {
  struct Case {
    bool autoConfirm;
    std::string english;
    std::string chinese;
  };
  const std::vector<Case> cases = {
      {true, "Automatically confirmed position 2! X: 512.30, Y: 640.76", "已自动确认位置2！ X: 512.30, Y: 640.76"},
      {false, "Position 2 has been confirmed! X: 512.30, Y: 640.76", "已确认位置2！ X: 512.30, Y: 640.76"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.english);
    // Log, context and view are new for each case because the comparisons below are against
    // complete lists. The state is shared, so its fields are set again on each pass.
    TemporaryLog caseLog;
    ProgramContext caseProgram{caseLog.log(), store, language, {}, {}, {}};
    ScriptedMainWindowView caseView;
    state.confirmedCount = 1;
    state.rotationReady = true;
    state.centerKnown = false;
    state.autoConfirm = testCase.autoConfirm;
    state.centerX = 470.5;
    state.centerY = 655.0;
    // Index 1 holds position 2. At two decimals 512.3 becomes "512.30" and 640.756 becomes
    // "640.76".
    state.confirmedPoleX[1] = 512.3;
    state.confirmedPoleY[1] = 640.756;
    state.poleX = state.poleY = 1;  // the current frame's pole is not the one reported

    ConfirmPosition2(state, caseProgram, caseView);

    // The count goes from 1 straight to 3, since accepting the estimate also settles the centre.
    EXPECT_EQ(state.confirmedCount, 3);
    EXPECT_TRUE(state.centerKnown);
    EXPECT_FALSE(state.rotationReady);
    const Hint shown{false, language == 0 ? "Hint" : "提示", language == 0 ? testCase.english : testCase.chinese};
    EXPECT_EQ(caseView.calls(), (std::vector<std::string>{"SetConfirmPositionEnabled(0)", "SetText",
                                                          "ShowHintModeless(" + shown.title + "|" + shown.text + ")"}));
    EXPECT_EQ(caseLog.Texts(), (std::vector<std::string>{"Center: (470.5,655).", testCase.english}));
  }
}

}  // namespace
}  // namespace corvane
