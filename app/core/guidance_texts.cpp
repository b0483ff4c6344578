/*
 * Supplies the guidance sentences in Chinese for language 1 and in English for every other value,
 * so no call returns an empty text. The functions hold no state and do not check whether a
 * sentence fits the situation; that choice is the caller's. Star counts arrive as ready text and
 * are inserted unchanged.
 */
#include "app/core/guidance_texts.h"

namespace corvane {
namespace {

constexpr int kChinese = 1;

}  // namespace

// Ends with a space, as do PoleArrowText and StarsDetectedText, so another sentence can be
// appended directly. The maroon it names is the colour ColourOfValue gives the pole marker while
// the frame is not aligned; a new colour there needs new wording here.
std::string PoleDiscText(int language, const std::string& starCount) {
  return language == kChinese ? "已检测到" + starCount + "颗星，解析成功! 暗红色的圆圈为极点的虚拟位置. "
                              : starCount +
                                    " stars detected.    Plate solve succeed! The position of the virtual pole was "
                                    "show as a maroon circle. ";
}

std::string PoleArrowText(int language, const std::string& starCount) {
  return language == kChinese ? "已检测到" + starCount + "颗星，解析成功! 暗红色箭头指向极点的虚拟位置. "
                              : starCount +
                                    " stars detected.    Plate solve succeed! The maroon arrow is pointing to the "
                                    "position of the virtual pole. ";
}

std::string StarsDetectedText(int language, const std::string& starCount) {
  return language == kChinese ? "已检测到" + starCount + "颗星. " : starCount + " stars detected. ";
}

// Unlike the success texts, this one has no trailing space, so text appended to it needs its own
// separator.
std::string SolveFailedText(int language, const std::string& starCount) {
  return language == kChinese ? "已检测到" + starCount + "颗星，解析失败!"
                              : starCount + " stars detected.    Plate solve failed!";
}

std::string AlignmentCompletedText(int language) {
  return language == kChinese ? "已完成极轴校准！" : "Polar alignment completed! You are all set.";
}

std::string ZoomModeText(int language) {
  return language == kChinese ? "已启用放大模式，请精调赤道仪的俯仰和水平旋钮，使得虚拟极点尽可能重合红色的准星."
                              : "Zoom mode enabled. Please fine tune altitude and azimuth knob of the mount, to let "
                                "the virtual pole match the red crosshair.";
}

std::string AdjustKnobsText(int language) {
  return language == kChinese
             ? "请调整赤道仪的俯仰和水平旋钮，使得虚拟极点尽可能重合红色的准星."
             : "Please adjust altitude and azimuth knob of the mount, to let the virtual pole match the red crosshair.";
}

std::string ConfirmPositionNowText(int language, int nextPosition) {
  // The number becomes part of the quoted button name: 2 in English gives "Confirm Position 2". It
  // has to match the button's label, and its range is not checked.
  const std::string number = std::to_string(nextPosition);
  return language == kChinese ? "你现在可以点击\"确认位置" + number + "\"按钮."
                              : "You may click \"Confirm Position " + number + "\" button now.";
}

// The 45 degrees is written into both literals, so a changed limit has to be edited in each
// language.
std::string SlewFurtherText(int language) {
  return language == kChinese
             ? "请转动赤道仪的时角(赤经)轴,使得赤道仪离所有已确认位置至少45度."
             : "Please slew the HA (RA) axis to make the mount at least 45 degrees from all confirmed position.";
}

}  // namespace corvane
