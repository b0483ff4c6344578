/*
 * Turns the counters, clocks and settings of one pass into plain values for the caller to apply;
 * no function here keeps state or touches a device. The set-up sequence is split in two:
 * SetupStageAfterFrame ends stage 0 by frame count, and DecideSetupStep advances the later stages
 * by elapsed time. The caller therefore has to carry the returned stage and toggle count into the
 * next pass.
 */
#include "app/core/frame_pass.h"

#include <cmath>

#include "app/core/checked_arithmetic.h"

namespace corvane {
namespace {

constexpr double kBackgroundTooBrightAbove = 157.2;
constexpr double kSiteUnsetWithin = 1e-6;
constexpr std::int64_t kBlinkPeriodTicks = 8'000'000;  // 0.8 s
constexpr std::int64_t kBlinkVisibleTicks = 4'000'000;  // 0.4 s
constexpr int kExposureToggleFrames = 4;

const char* ByLanguage(int language, const char* english, const char* chinese) {
  return language == 1 ? chinese : english;
}

StatusLine ActionNeeded(int language, const char* english, const char* chinese) {
  return {ByLanguage(language, "Actions needed", "需要采取措施"), ByLanguage(language, english, chinese), false, false};
}

}  // namespace

std::optional<StatusLine> DecideStatusLine(const StatusInputs& inputs, int language) {
  if (language != 0 && language != 1) return std::nullopt;
  // Tested first because no brightness has been measured before the first frame. The checks below
  // run in order of precedence, and only the first match is reported.
  if (inputs.frameCount <= 0) return StatusLine{ByLanguage(language, "Initializing", "正在初始化"), "", true, {}};
  if (inputs.previousBackground > kBackgroundTooBrightAbove) {
    return ActionNeeded(language, "Background too bright, please reduce the exposure time.",
                        "背景太亮，请减少曝光时间.");
  }
  if (!inputs.darkFramePresent) {
    return ActionNeeded(language, "Plate solve only works after a dark frame has been taken or loaded.",
                        "解析必须在有暗场的前提下才能正常工作.");
  }
  // Both coordinates must be near zero to count as unset, so a site on the equator at longitude 10
  // passes.
  if (std::fabs(inputs.latitude) < kSiteUnsetWithin && std::fabs(inputs.longitude) < kSiteUnsetWithin) {
    return ActionNeeded(language, "Plate solve only works after a valid site location set.",
                        "解析必须在有地理位置的前提下才能正常工作.");
  }
  if (inputs.rawPreview) {
    return ActionNeeded(language, "RAW image is only for preview. Untick RAW image to proceed.",
                        "原始图像仅用来预览，请不要勾选原始图像.");
  }
  return StatusLine{ByLanguage(language, "Plate solving", "正在解析"), std::nullopt, true, true};
}

// At 5,000,000 ticks the status is hidden; at 8,500,000 the remainder is 500,000 and it shows
// again.
bool BlinkVisible(std::int64_t sessionTicks) { return sessionTicks % kBlinkPeriodTicks < kBlinkVisibleTicks; }

// Index 0 gives -13 and index 12 gives -1, which is half a second.
double CameraExposureOfIndex(int exposureIndex) { return CheckedSubtract(exposureIndex, 13); }

int SetupStageAfterFrame(int stage, int frameCount) {
  // This is the only way out of stage 0, because DecideSetupStep returns nextStage 0 for it
  // however many toggles were made.
  return stage == 0 && frameCount > kExposureToggleFrames ? 1 : stage;
}

SetupAction DecideSetupStep(int stage, std::int64_t setupTicks, int toggleCount, int exposureIndex) {
  SetupAction action;
  action.toggleCount = toggleCount;
  action.nextStage = stage;
  // Exactly kSetupStepTicks is not yet due. Stage 4 also returns here, which ends the sequence;
  // the action still carries the current stage and toggle count, so storing them changes nothing.
  if (stage < 0 || stage > 3 || setupTicks <= kSetupStepTicks) return action;
  action.due = true;
  switch (stage) {
    case 0:
      // The count rises before its parity is read: from 0 the first step sets -3, the second -2.
      action.toggleCount = CheckedAdd(toggleCount, 1);
      action.value = action.toggleCount % 2 != 0 ? -3 : -2;
      action.errorEndsRun = true;
      break;
    case 1:
      action.value = CameraExposureOfIndex(exposureIndex);
      action.nextStage = 2;
      break;
    case 2:
      action.property = CaptureProperty::Gain;
      action.value = 320;
      action.nextStage = 3;
      break;
    // Only stage 3 gets here, as the range check above has returned for everything outside 0..3.
    default:
      action.property = CaptureProperty::Gain;
      action.value = 480;
      action.stopsClock = true;
      action.enablesExposureChoice = true;
      action.nextStage = 4;
      break;
  }
  return action;
}

std::optional<std::string> StarCountHint(StarCountOutcome outcome, int count, int language) {
  const std::string limit = std::to_string(kMaxFrameStars);
  if (outcome == StarCountOutcome::TooFew) {
    if (language == 1) {
      return "只检测到" + std::to_string(count) +
             "颗星，请调整相机的指向，或增加曝光时间，使得视野里有至少4颗星被识别.";
    }
    return "Only " + (count == 1 ? std::string("1 star") : std::to_string(count) + " stars") +
           " detected, Please adjust pointing of the camera, or increase exposure time to let at least 4 stars to be "
           "recognized.";
  }
  // This text quotes the limit kMaxFrameStars and leaves count unused.
  if (outcome == StarCountOutcome::TooMany) {
    if (language == 1) return "检测到超过" + limit + "颗星，请减少曝光时间，使得视野里有至多" + limit + "颗星被识别.";
    return "More than " + limit + " stars" + " detected, Please decrease exposure time to let at most " + limit +
           " stars to be recognized.";
  }
  return std::nullopt;
}

bool RetryFollows(int retryCount, int runsInSeries) {
  // A retry count of 0 or 10 stops the series, and so does a tenth run already made, whatever the
  // retry count says.
  return retryCount >= 1 && retryCount <= 9 && runsInSeries < kMaxRunsPerClick;
}

HintMessage CameraFailedToConnectHint(int language) {
  return {ByLanguage(language, "Error", "错误信息"),
          ByLanguage(language, "Camera failed to connect!", "无法连接相机!")};
}

HintMessage CameraDisconnectedHint(int language) {
  return {ByLanguage(language, "Hint", "提示"), ByLanguage(language, "Camera disconnected!", "相机已断开连接!")};
}

}  // namespace corvane
