/*
 * Sets fields on a Program, builds the hint dialog on it and checks buttons, captions, geometry or
 * the result left behind. The field hintResult carries data both ways: its value before the dialog
 * opens selects a question (-1) or a message (0 or 1), and the user's answer is read back from it
 * afterwards. One test goes through the modal ShowHintDialog call with a watcher giving the
 * answer; the others construct ShowHint themselves. Program is fresh for each test but shared by
 * the passes of a loop, so each pass sets the fields it depends on.
 */
#include "app/windows/show_hint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <functional>
#include <string>

#include "app/program.h"
#include "app/windows/owner_drawn_button.h"
#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

using testing::EnsureQtApplication;
using testing::ModalWindowWatcher;
using testing::ProcessEventsUntil;

class ShowHintTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is constructed; this hook runs before
  // any fixture of the suite exists.
  static void SetUpTestSuite() { EnsureQtApplication(); }
  Program program;
};

struct Answer {
  std::string name;
  int hintResultBefore;
  std::function<void(ShowHint&)> answer;
  int hintResultAfter;
};

TEST_F(ShowHintTest, TheAnswerLandsInTheHintResult) {
  // A message's OK leaves the earlier answer alone: a 1 from a previous Cancel is still 1
  // afterwards, not 0. The close box likewise leaves a question at -1.
  const Answer answers[] = {
      {"question, OK", -1, [](ShowHint& hint) { hint.okButton()->click(); }, 0},
      {"question, Cancel", -1, [](ShowHint& hint) { hint.cancelButton()->click(); }, 1},
      {"question, close box", -1, [](ShowHint& hint) { hint.close(); }, -1},
      {"message after an OK", 0, [](ShowHint& hint) { hint.middleOkButton()->click(); }, 0},
      {"message after a Cancel", 1, [](ShowHint& hint) { hint.middleOkButton()->click(); }, 1},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    program.hintResult = answer.hintResultBefore;
    // The watcher has to exist before the modal call, because its callback supplies the click that
    // ends the dialog. The cast to a reference throws if some other kind of window turns up.
    ModalWindowWatcher watcher([&](QWidget& window) { answer.answer(dynamic_cast<ShowHint&>(window)); });
    program.ShowHintDialog("Hint", "Overwrite the dark frame?");
    // Needed beside the result check: in the rows where the value before equals the value after,
    // that check would also pass if no dialog had opened.
    EXPECT_EQ(watcher.windowsSeen(), 1);
    EXPECT_EQ(program.hintResult, answer.hintResultAfter);
  }
}

TEST_F(ShowHintTest, AQuestionOffersOkAndCancelAndAMessageASingleOk) {
  for (const int hintResult : {-1, 0, 1}) {
    SCOPED_TRACE(hintResult);
    program.hintResult = hintResult;
    program.hintTitle = "Error";
    program.hintText = "Camera failed to connect!";
    ShowHint hint(program);
    // isVisible() is false for children of a window that isn't shown, so the dialog must be shown
    // before the buttons are compared.
    hint.show();
    const bool question = hintResult == -1;
    EXPECT_EQ(hint.okButton()->isVisible(), question);
    EXPECT_EQ(hint.cancelButton()->isVisible(), question);
    EXPECT_EQ(hint.middleOkButton()->isVisible(), !question);
    EXPECT_EQ(hint.windowTitle(), "Error");
    EXPECT_EQ(hint.hintLabel()->text(), "Camera failed to connect!");
  }
}

struct Captions {
  int language;
  QString middleOk, ok, cancel;
};

// Each row's language equals its index. The language switch test relies on this when it picks the
// other row as 1 - language, which works for exactly two rows.
const Captions kCaptions[] = {
    {0, "OK", "OK", "Cancel"},
    {1, QString::fromUtf8("确定"), QString::fromUtf8("确定"), QString::fromUtf8("取消")},
};

void ExpectCaptions(const ShowHint& hint, const Captions& captions) {
  EXPECT_EQ(hint.middleOkButton()->text(), captions.middleOk);
  EXPECT_EQ(hint.okButton()->text(), captions.ok);
  EXPECT_EQ(hint.cancelButton()->text(), captions.cancel);
}

TEST_F(ShowHintTest, CaptionsFollowTheLanguage) {
  for (const Captions& captions : kCaptions) {
    SCOPED_TRACE(captions.language);
    program.language = captions.language;
    ShowHint hint(program);
    ExpectCaptions(hint, captions);
  }
}

TEST_F(ShowHintTest, AnOpenDialogTakesUpALanguageSwitch) {
  for (const Captions& from : kCaptions) {
    const Captions& to = kCaptions[1 - from.language];
    SCOPED_TRACE(from.language);
    program.language = from.language;
    ShowHint hint(program);
    hint.show();
    // The predicate never holds, so events are processed for the whole limit. Switching earlier
    // could let the first refresh pick up the new language, leaving later refreshes untested.
    ProcessEventsUntil([] { return false; }, 150);  // the first refresh has run
    program.language = to.language;
    EXPECT_TRUE(ProcessEventsUntil([&] { return hint.cancelButton()->text() == to.cancel; }, 1000));
    ExpectCaptions(hint, to);
  }
}

TEST_F(ShowHintTest, AClosedDialogNoLongerRefreshes) {
  program.language = 0;
  ShowHint hint(program);
  hint.show();
  hint.close();
  program.language = 1;
  // Twice the wait after which an open dialog has had its first refresh, so a refresh still
  // running would have replaced the English captions.
  ProcessEventsUntil([] { return false; }, 300);
  ExpectCaptions(hint, kCaptions[0]);
}

TEST_F(ShowHintTest, TheWidestLineSetsTheWidthAndTheButtonsFollowIt) {
  program.hintText = "Short\nA much longer second line of the hint";
  // Never shown, and the text changes before the next dialog is built, so the width must be
  // settled in the constructor.
  ShowHint twoLines(program);
  program.hintText = "A much longer second line of the hint";
  ShowHint oneLine(program);
  program.hintText = "A much longer second line of the hint, and longer still";
  ShowHint longer(program);

  EXPECT_EQ(twoLines.width(), oneLine.width());
  EXPECT_GT(longer.width(), oneLine.width());
  EXPECT_EQ(longer.height(), oneLine.height());

  for (const ShowHint* hint : {&oneLine, &longer}) {
    const double width = hint->width();
    // Dividing by 2.0 keeps the half pixel of an odd width; the tolerance of 1.0 absorbs the
    // rounding of the button's left edge.
    const auto centre = [](const QWidget* button) { return button->x() + button->width() / 2.0; };
    EXPECT_NEAR(centre(hint->middleOkButton()), width / 2, 1.0);
    EXPECT_NEAR(centre(hint->okButton()), width / 3, 1.0);
    EXPECT_NEAR(centre(hint->cancelButton()), 2 * width / 3, 1.0);
  }
}

// At 96 dpi: width = 60 + the text's width; the OK at W / 3 - 40, the Cancel at 2W / 3 - 40 and the
// single OK at W / 2 - 44, each rounded to the nearest pixel and a half-pixel tie to the even one.
TEST_F(ShowHintTest, TheLayoutFollowsTheTextWidthRoundedHalfToEven) {
  const char* texts[] = {"abc",
                         "abcd",
                         "Cannot find x",
                         "Camera failed to connect!",
                         "相机连接失败！",
                         "Short\nA much longer second line"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    program.hintText = QString::fromUtf8(text);
    ShowHint hint(program);
    // The pixel values below hold only at this resolution, so the test stops here at any other.
    ASSERT_EQ(hint.screen()->logicalDotsPerInch(), 96.0);
    EXPECT_EQ(hint.font().family(), "Segoe UI");
    EXPECT_EQ(hint.font().pointSize(), 12);
    EXPECT_EQ(hint.height(), 139);
    EXPECT_EQ(hint.hintLabel()->pos(), QPoint(30, 30));

    // size() breaks the text at newlines and gives the widest line, which the two-line sample
    // needs.
    const int textWidth = QFontMetrics(hint.hintLabel()->font()).size(0, hint.hintLabel()->text()).width();
    const int width = 60 + textWidth;
    EXPECT_EQ(hint.width(), width);
    // Adding 1 before the integer division rounds to nearest, as thirds never tie: a width of 100
    // gives 101 / 3 = 33, and 101 gives 102 / 3 = 34.
    EXPECT_EQ(hint.okButton()->geometry(), QRect((width + 1) / 3 - 40, 87, 80, 30));
    EXPECT_EQ(hint.cancelButton()->geometry(), QRect((2 * width + 1) / 3 - 40, 87, 80, 30));
    const int belowTie = (width - 1) / 2 - 44;  // W / 2 - 44 = belowTie + 0.5 when W is odd
    // Width 101 gives belowTie 6, already even, so 6.5 becomes 6; width 103 gives 7, so 7.5
    // becomes 8. Comparing with != 0 also covers negative odd values, whose remainder is -1.
    const int middleLeft = width % 2 == 0 ? width / 2 - 44 : belowTie + (belowTie % 2 != 0);
    EXPECT_EQ(hint.middleOkButton()->geometry(), QRect(middleLeft, 87, 88, 30)) << "width " << width;
  }
}

}  // namespace
}  // namespace corvane
