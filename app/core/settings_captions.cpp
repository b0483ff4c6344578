/*
 * Turns a language number and a few state flags into the texts the settings window shows. The
 * caption set and the mount message are empty for a language other than 0 and 1, whereas the other
 * texts fall back to English. The functions only read the shared state, and the dark-frame button
 * depends on the session clock, so its result holds only for the moment of the call.
 */
#include "app/core/settings_captions.h"

#include "app/core/checked_arithmetic.h"

namespace corvane {
namespace {

// At 10,000 to the millisecond, a tick is 100 ns.
constexpr std::int64_t kTicksPerMillisecond = 10'000;

// Only 1 selects Chinese; a caller that must stay silent for an unknown language has to check it
// first.
const char* ByLanguage(int language, const char* english, const char* chinese) {
  return language == 1 ? chinese : english;
}

}  // namespace

std::optional<SettingsCaptions> SettingsCaptionsFor(int language, bool editingLocation, bool editingCenter) {
  if (language == 0) {
    // The texts are matched to the fields by position alone and all are strings, so a new caption
    // must go in at the same place in the struct and in both lists.
    return SettingsCaptions{
        "Settings",
        "RAW image",
        "Auto Confirm\nPosition 2",
        "Site Location",
        "Latitude",
        "Longitude",
        "Temperature",
        "Barometric Pressure",
        editingLocation ? "Confirm" : "Change",
        "Cancel",
        "Read Latitude and Longitude from Mount",
        "Default Atmospheric Parameters",
        "Dark Frame Management",
        "Load Last Dark Frame",
        "Center of Camera",
        editingCenter ? "Confirm" : "Input Center of Camera",
        editingCenter ? "Cancel" : "Clear Center of Camera",
    };
  }
  if (language == 1) {
    return SettingsCaptions{
        "设置",
        "原始图像",
        "自动确认\n位置2",
        "地理位置",
        "纬度",
        "经度",
        "温度",
        "大气压强",
        editingLocation ? "确认" : "修改",
        "取消",
        "从赤道仪读取经纬度",
        "默认大气参数",
        "暗场帧管理",
        "载入最后一次暗场帧",
        "相机中心",
        editingCenter ? "确认" : "输入相机中心",
        editingCenter ? "取消" : "清除相机中心",
    };
  }
  return std::nullopt;
}

DarkFrameButton DarkFrameButtonFor(const SharedState& state, int language) {
  const std::string caption = ByLanguage(language, "Take Dark Frame", "拍摄暗场帧");
  // After 5 s, 50,000,000 ticks give 5000 ms and leave 15000; past 20 s the result is negative,
  // which the test below treats as finished.
  const std::int64_t remaining =
      CheckedSubtract(kDarkFrameCountdownMilliseconds, state.sessionClock.ElapsedTicks() / kTicksPerMillisecond);
  if (state.frameCount > 0 && remaining > 0 && state.connected) {
    // Rounds up so that the count never shows 0 while the button is disabled: 19001 ms shows 20,
    // 19000 shows 19 and 1 ms still shows 1.
    const std::int64_t seconds = CheckedAdd<std::int64_t>(remaining, 999) / 1000;
    return {false, caption + " (" + std::to_string(seconds) + ")"};
  }
  return {state.connected, caption};
}

HintMessage InvalidLatitudeHint(int language) {
  return {ByLanguage(language, "Error", "错误信息"), ByLanguage(language, "Invalid latitude!", "非法的纬度值！")};
}

HintMessage InvalidLongitudeHint(int language) {
  return {ByLanguage(language, "Error", "错误信息"), ByLanguage(language, "Invalid longitude!", "非法的经度值！")};
}

HintMessage CoverCameraHint(int language) {
  return {ByLanguage(language, "Hint", "提示"),
          ByLanguage(language, "Please cover your camera, press OK when you are ready.",
                     "请盖上相机，当准备就绪时按下确定按钮。")};
}

HintMessage OverwriteDarkFrameQuestion(int language) {
  return {ByLanguage(language, "Hint", "提示"),
          ByLanguage(language, "Valid dark frame present, do you want to overwrite the current dark frame?",
                     "已有暗场, 是否要覆盖现有的暗场？")};
}

std::optional<HintMessage> MountReadHint(MountReadOutcome outcome, int language) {
  // Needed ahead of the switch, because ByLanguage would answer an unknown language in English.
  if (language != 0 && language != 1) return std::nullopt;
  switch (outcome) {
    case MountReadOutcome::ClientLibraryMissing:
      return HintMessage{ByLanguage(language, "Error", "错误信息"),
                         ByLanguage(language, "INDI client library is not installed!", "未检测到INDI客户端库！")};
    case MountReadOutcome::Succeeded:
      return HintMessage{
          ByLanguage(language, "Hint", "提示"),
          ByLanguage(language, "Get latitude and longitude from the mount succeed!", "从赤道仪读取经纬度成功！")};
    case MountReadOutcome::Failed:
      break;
  }
  return HintMessage{
      ByLanguage(language, "Error", "错误信息"),
      ByLanguage(language, "Failed to get latitude and longitude from the mount!", "无法从赤道仪读取经纬度！")};
}

}  // namespace corvane
