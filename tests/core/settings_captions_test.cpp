/*
 * Checks the texts of the settings window: captions per language and editing state, the countdown
 * on the dark frame button, and the messages after reading from the mount. Caption and message
 * lookups return an optional that is empty for an unknown language. The countdown depends on the
 * shared state's session clock, connection and frame count, so its fixture replaces that clock
 * with one that the test moves by hand.
 */
#include "app/core/settings_captions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/core/settings_fixture.h"

namespace corvane::testing {
namespace {

// The clock counts ticks of 100 nanoseconds, so 1000 ms is 10,000,000 ticks.
constexpr std::int64_t kTicksPerMillisecond = 10'000;

TEST(SettingsCaptions, BothLanguagesAndTheEditingVariants) {
  const auto english = SettingsCaptionsFor(0, false, false);
  // An ASSERT, because the lines below dereference the optional and must not run when it is empty.
  ASSERT_TRUE(english);
  EXPECT_EQ(english->window, "Settings");
  EXPECT_EQ(english->autoConfirmPosition2, "Auto Confirm\nPosition 2");
  EXPECT_EQ(english->darkFrame, "Dark Frame Management");
  EXPECT_EQ(english->locationConfirm, "Change");
  EXPECT_EQ(english->centerConfirm, "Input Center of Camera");
  EXPECT_EQ(english->centerCancel, "Clear Center of Camera");

  // With both editing flags set, the buttons change to Confirm and Cancel.
  const auto englishEditing = SettingsCaptionsFor(0, true, true);
  EXPECT_EQ(englishEditing->locationConfirm, "Confirm");
  EXPECT_EQ(englishEditing->centerConfirm, "Confirm");
  EXPECT_EQ(englishEditing->centerCancel, "Cancel");

  const auto chinese = SettingsCaptionsFor(1, false, false);
  ASSERT_TRUE(chinese);
  EXPECT_EQ(chinese->window, "设置");
  EXPECT_EQ(chinese->readFromMount, "从赤道仪读取经纬度");
  EXPECT_EQ(chinese->locationConfirm, "修改");
  EXPECT_EQ(chinese->centerCancel, "清除相机中心");
  const auto chineseEditing = SettingsCaptionsFor(1, true, true);
  EXPECT_EQ(chineseEditing->locationConfirm, "确认");
  EXPECT_EQ(chineseEditing->centerConfirm, "确认");
  EXPECT_EQ(chineseEditing->centerCancel, "取消");

  // There is no third language, so the result is empty and does not fall back to English.
  EXPECT_FALSE(SettingsCaptionsFor(2, false, false));
}

// Puts the session clock under the control of now_, so that no test has to sleep.
class DarkFrameCountdown : public SettingsStepsTest {
 protected:
  DarkFrameCountdown() {
    // The lambda reads now_ at each call, so assigning now_ moves the clock. now_ is already 0
    // when this body runs, and the stopwatch starts from there.
    state_->sessionClock = Stopwatch([this] { return now_; });
    state_->sessionClock.Start();
  }
  std::int64_t now_ = 0;
};

// The number shown is 20 minus the whole seconds elapsed: 999 ms gives 20 - 0 = 20, 15500 ms gives
// 20 - 15 = 5, and 19999 ms still gives 1. At 20000 ms the number goes and the button is enabled.
TEST_F(DarkFrameCountdown, CountsTheWholeSecondsLeftOfTheFirstTwentyWhileConnected) {
  struct Case {
    std::int64_t elapsedMs;
    bool enabled;
    const char* caption;
  };
  const Case cases[] = {
      {0, false, "Take Dark Frame (20)"},    {999, false, "Take Dark Frame (20)"},
      {1000, false, "Take Dark Frame (19)"}, {15500, false, "Take Dark Frame (5)"},
      {19000, false, "Take Dark Frame (1)"}, {19999, false, "Take Dark Frame (1)"},
      {20000, true, "Take Dark Frame"},      {600000, true, "Take Dark Frame"},
  };
  state_->connected = true;
  // Without a frame there would be no countdown, even when connected.
  state_->frameCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsedMs);
    now_ = c.elapsedMs * kTicksPerMillisecond;
    const DarkFrameButton button = DarkFrameButtonFor(*state_, 0);
    EXPECT_EQ(button.enabled, c.enabled);
    EXPECT_EQ(button.caption, c.caption);
  }
  now_ = 15500 * kTicksPerMillisecond;
  EXPECT_EQ(DarkFrameButtonFor(*state_, 1).caption, "拍摄暗场帧 (5)");
}

TEST_F(DarkFrameCountdown, WithoutAConnectionOrAFrameThereIsNoCountdown) {
  // Five seconds is well inside the countdown, so a missing number here comes from the connection
  // or the frame count and not from the time.
  now_ = 5000 * kTicksPerMillisecond;
  state_->frameCount = 1;
  state_->connected = false;
  EXPECT_FALSE(DarkFrameButtonFor(*state_, 0).enabled);
  EXPECT_EQ(DarkFrameButtonFor(*state_, 0).caption, "Take Dark Frame");
  EXPECT_EQ(DarkFrameButtonFor(*state_, 1).caption, "拍摄暗场帧");
  // Connected, but before the run's first frame.
  state_->frameCount = 0;
  state_->connected = true;
  // Before the first frame the button is enabled at once, although fewer than twenty seconds have
  // passed.
  EXPECT_TRUE(DarkFrameButtonFor(*state_, 0).enabled);
  EXPECT_EQ(DarkFrameButtonFor(*state_, 0).caption, "Take Dark Frame");
}

TEST(SettingsCaptions, MountReadMessages) {
  struct Case {
    MountReadOutcome outcome;
    int language;
    const char* title;
    const char* text;
  };
  // Success is titled as a hint, while the other two outcomes are titled as errors.
  const Case cases[] = {
      {MountReadOutcome::ClientLibraryMissing, 0, "Error", "INDI client library is not installed!"},
      {MountReadOutcome::ClientLibraryMissing, 1, "错误信息", "未检测到INDI客户端库！"},
      {MountReadOutcome::Succeeded, 0, "Hint", "Get latitude and longitude from the mount succeed!"},
      {MountReadOutcome::Succeeded, 1, "提示", "从赤道仪读取经纬度成功！"},
      {MountReadOutcome::Failed, 0, "Error", "Failed to get latitude and longitude from the mount!"},
      {MountReadOutcome::Failed, 1, "错误信息", "无法从赤道仪读取经纬度！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto hint = MountReadHint(c.outcome, c.language);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->title, c.title);
    EXPECT_EQ(hint->text, c.text);
  }
  // As with the captions, an unknown language gives no message.
  EXPECT_FALSE(MountReadHint(MountReadOutcome::Failed, 2));
}

}  // namespace
}  // namespace corvane::testing
