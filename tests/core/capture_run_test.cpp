// The capture run from the click to its end, with a scripted camera and window: finding the
// camera, the set-up sequence, the dark frame, both paths of a frame, the ways a run ends and the
// retry series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "app/core/capture_run.h"
#include "tests/core/capture_run_fixture.h"

namespace corvane {
namespace {

// A frame of the northern sky with its dark frame, and where the refracted pole lies in it.
struct SkyFrame {
  SimulatedFrame frame;
  double poleRow = 0;
  double poleColumn = 0;
};

const SkyFrame& NorthernSkyFrame() {
  static const SkyFrame sky = [] {
    const std::unique_ptr<SharedState> skyState = StateForSky(NorthernSite());
    SkyView view = ProjectTargets(*skyState, 0, Pose(300.25, 900.75, 137, true), 12, 7);
    if (view.stars.size() > 29) view.stars.resize(29);
    return SkyFrame{RenderFrame(view, RenderOptions{}), view.poleRow, view.poleColumn};
  }();
  return sky;
}

const std::vector<std::uint8_t>& BlackFrame() {
  static const std::vector<std::uint8_t> frame(kImagePixels, 0);
  return frame;
}

using SetCall = CameraScript::SetCall;

TEST_F(CaptureRunTest, FindsTheCameraTakesADarkFrameAndSolvesTheSky) {
  const SkyFrame& sky = NorthernSkyFrame();
  SetEnumeratorExit(3);
  state->darkFrameRequested = true;
  // The covered camera's frame first, then the sky; the camera goes away after 14 frames.
  ServeFrames([&](int read) { return read == 0 ? &sky.frame.dark : &sky.frame.frame; });
  std::vector<double> poleRows, poleColumns;
  view.onEvents = [&] {
    if (state->frameCount >= 2) {
      poleRows.push_back(state->poleX);
      poleColumns.push_back(state->poleY);
    }
    if (state->frameCount == 14) camera.Disconnect();
  };
  view.onCheckTimer = [] {};

  run->buttonConnect_Click();

  EXPECT_EQ(log_.Texts().front(), "Connect to Vexoro");
  EXPECT_EQ(camera.openedIndices, std::vector<int>{3});
  // The dark frame is the first frame with its hot pixels raised, and its file holds it.
  EXPECT_TRUE(state->darkFramePresent);
  EXPECT_FALSE(state->darkFrameRequested);
  std::ifstream file(program.darkFramePath, std::ios::binary);
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, state->darkFrame);
  ASSERT_GE(view.modalHints.size(), 1u);
  EXPECT_EQ(view.modalHints.front(), (ShownHint{"Hint", "Dark frame taken, please uncover your camera."}));
  // Every frame after it was solved, within 0.3 pixel of the simulated pole.
  ASSERT_FALSE(poleRows.empty());
  for (std::size_t i = 0; i < poleRows.size(); ++i) {
    EXPECT_NEAR(poleRows[i], sky.poleRow, 0.3) << "frame " << i + 2;
    EXPECT_NEAR(poleColumns[i], sky.poleColumn, 0.3) << "frame " << i + 2;
  }
  EXPECT_EQ(LogLinesStartingWith("PlateSolved: true").size(), 13u);
  // The dark frame's own frame is not displayed; the loss after frames ends the run at once.
  EXPECT_EQ(view.renderedDistances.size(), 13u);
  EXPECT_EQ(view.modalHints.back(), (ShownHint{"Error", "Camera failed to connect!"}));
  EXPECT_EQ(camera.capturesMade, 1);
  EXPECT_EQ(camera.releases, 1);
  EXPECT_TRUE(view.connectEnabled);
  EXPECT_FALSE(state->connected);
}

TEST_F(CaptureRunTest, SetUpStagesFollowTheirClockGatesInOrder) {
  struct Case {
    const char* name;
    int readMilliseconds;  // between two frames; each pass also waits 1 ms
    int exposureIndex;
    std::vector<SetCall> exposureAndGain;  // after the three size settings
  };
  using P = CaptureProperty;
  const Case cases[] = {
      // 101 ms a pass: a stage is due every third frame; stage 0 toggles once before frame 5.
      {"10 frames a second",
       100,
       11,
       {{P::Exposure, -13, 0}, {P::Exposure, -3, 3}, {P::Exposure, -2, 6}, {P::Gain, 320, 9}, {P::Gain, 480, 12}}},
      // 161 ms a pass: due every second frame; stage 0 toggles -3, then -2.
      {"6 frames a second",
       160,
       5,
       {{P::Exposure, -13, 0},
        {P::Exposure, -3, 2},
        {P::Exposure, -2, 4},
        {P::Exposure, -8, 6},
        {P::Gain, 320, 8},
        {P::Gain, 480, 10}}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    camera = CameraScript{};
    camera.beforeRead = [this] { now += readTicks; };
    readTicks = testCase.readMilliseconds * kTicksPerMillisecond;
    state->exposureIndex = testCase.exposureIndex;
    state->rawPreview = true;
    ServeFrames([](int read) { return read < 16 ? &BlackFrame() : nullptr; });
    std::vector<int> stageAtFrame;
    bool exposureChoiceBeforeStage4 = false;
    view.onEvents = [&] {
      stageAtFrame.push_back(state->setupStage);
      if (view.exposureChoiceEnabled && state->setupStage != 4) exposureChoiceBeforeStage4 = true;
    };

    run->RunCamera();

    const std::vector<SetCall> sizes = {{P::FrameHeight, 960, 0}, {P::FrameWidth, 640, 0}, {P::ConvertRgb, 0, 0}};
    ASSERT_GE(camera.sets.size(), 3u);
    EXPECT_EQ(std::vector<SetCall>(camera.sets.begin(), camera.sets.begin() + 3), sizes);
    EXPECT_EQ(std::vector<SetCall>(camera.sets.begin() + 3, camera.sets.end()), testCase.exposureAndGain);
    EXPECT_FALSE(exposureChoiceBeforeStage4);
    ASSERT_GE(stageAtFrame.size(), 16u);
    EXPECT_EQ(stageAtFrame[15], 4);
    // The reset of the failed run closes the choice again.
    EXPECT_FALSE(view.exposureChoiceEnabled);
  }
}

TEST_F(CaptureRunTest, TheFirstFrameTakesTheSolvePathAndLaterOnesWaitForTheChecks) {
  state->latitude = 0;
  state->longitude = 0;
  ServeFrames([](int read) { return read < 3 ? &BlackFrame() : nullptr; });
  run->RunCamera();

  // Only the first frame reaches star detection; the others show the raw frame.
  EXPECT_EQ(LogLinesStartingWith("Available Stars:").size(), 1u);
  EXPECT_EQ(view.renderedDistances.size(), 3u);
  EXPECT_EQ(view.renderedDistances[1], 2147483647.0);
  EXPECT_EQ(view.renderedDistances[2], 2147483647.0);
  // The pass that meets the lost camera shows its status before the read.
  EXPECT_EQ(view.statusTexts,
            (std::vector<std::string>{"Initializing", "Actions needed", "Actions needed", "Actions needed"}));
  EXPECT_EQ(view.hintText, "Plate solve only works after a dark frame has been taken or loaded.");
  EXPECT_EQ(view.frameCounts, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(CaptureRunTest, PlateSolvingBlinksOnTheSessionClockFromTheFirstFrame) {
  state->darkFramePresent = true;
  ServeFrames([](int read) { return read < 10 ? &BlackFrame() : nullptr; });
  run->RunCamera();
  // The clock restarts at the first frame; a pass takes 101 ms, so from the second pass on the
  // status shows four passes (0 to 303 ms), hides four (404 to 707 ms), and shows again at 808 ms.
  ASSERT_EQ(view.statusTexts.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(view.statusTexts.begin() + 1, view.statusTexts.end()),
            std::vector<std::string>(10, "Plate solving"));
  // The reset at the end hides it once more.
  EXPECT_EQ(std::vector<bool>(view.statusVisible.begin() + 1, view.statusVisible.end()),
            (std::vector<bool>{true, true, true, true, false, false, false, false, true, true, false}));
}

TEST_F(CaptureRunTest, TheRawPreviewShowsTheSmoothedFrameAndItsBackground) {
  std::vector<std::uint8_t> grey(kImagePixels, 40);
  grey[0] = 240;  // raises the mean by 200 / 1228800
  state->rawPreview = true;
  state->darkFramePresent = true;
  ServeFrames([&](int read) { return read < 2 ? &grey : nullptr; });
  run->RunCamera();

  EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Initializing", "Actions needed", "Actions needed"}));
  EXPECT_EQ(view.hintText, "RAW image is only for preview. Untick RAW image to proceed.");
  EXPECT_EQ(view.backgrounds, (std::vector<std::string>{"40.00", "40.00"}));
  EXPECT_EQ(view.renderedDistances, (std::vector<double>{2147483647.0, 2147483647.0}));
  EXPECT_TRUE(LogLinesStartingWith("Available Stars:").empty());
  // The working image holds the smoothed frame: the grey field stays 40 away from the bright pixel.
  EXPECT_EQ(state->workImage[kImagePixels / 2], 40);
  EXPECT_GT(state->workImage[0], 40);
}

TEST_F(CaptureRunTest, StarCountsOutsideFourToTwentyNineGiveTheirHints) {
  struct Case {
    int stars;
    int starCount;
    std::string hint;  // empty: the plate solve is tried and no count hint is written
  };
  const std::string tooFewTail =
      " detected, Please adjust pointing of the camera, or increase exposure time to let at least 4 stars to be "
      "recognized.";
  const Case cases[] = {
      {0, 0, "Only 0 stars" + tooFewTail},
      {1, 1, "Only 1 star" + tooFewTail},
      {29, 29, ""},
      {30, 30, "More than 29 stars detected, Please decrease exposure time to let at most 29 stars to be recognized."},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.stars);
    // Squares 40 pixels apart on a black sky, as star detection finds them.
    std::vector<std::uint8_t> frame(kImagePixels, 0);
    for (int i = 0; i < testCase.stars; ++i) {
      for (int r = 0; r < 3; ++r) {
        const int row = 100 + 40 * (i / 20) + r;
        std::fill_n(frame.begin() + row * kImageColumns + 100 + 40 * (i % 20), 3,
                    static_cast<std::uint8_t>(60 + 5 * i));
      }
    }
    camera = CameraScript{};
    ServeFrames([&](int read) { return read == 0 ? &frame : nullptr; });
    view.hintTexts.clear();
    run->RunCamera();
    EXPECT_EQ(state->starCount, testCase.starCount);
    const auto countHint = std::find_if(view.hintTexts.begin(), view.hintTexts.end(), [](const std::string& text) {
      return text.rfind("Only ", 0) == 0 || text.rfind("More than ", 0) == 0;
    });
    EXPECT_EQ(countHint == view.hintTexts.end() ? "" : *countHint, testCase.hint);
  }
}

TEST_F(CaptureRunTest, TenFailedFirstReadsEndTheSeriesWithTheHint) {
  struct Case {
    const char* name;
    std::function<void(CameraFrame&)> firstRead;
  };
  const Case cases[] = {
      {"empty", [](CameraFrame&) {}},
      {"960 rows of 1280 columns", [](CameraFrame& frame) { frame = TwoDimensionalFrame(BlackFrame()); }},
      {"one byte short",
       [](CameraFrame& frame) { frame = MosaicFrame(std::vector<std::uint8_t>(kImagePixels - 1, 0)); }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    camera = CameraScript{};
    view.modalHints.clear();
    state->retryCount = 0;
    camera.frames = [&](int, CameraFrame& frame) { testCase.firstRead(frame); };
    std::vector<int> retryCountAtStart;
    view.onEvents = [&] {
      if (state->connected && state->frameCount == 0 && camera.reads == static_cast<int>(retryCountAtStart.size())) {
        retryCountAtStart.push_back(state->retryCount);
      }
    };

    run->buttonConnect_Click();

    EXPECT_EQ(retryCountAtStart, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(camera.capturesMade, 10);
    EXPECT_EQ(camera.releases, 10);
    EXPECT_EQ(state->retryCount, 10);
    EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
    EXPECT_TRUE(view.connectEnabled);
  }
}

TEST_F(CaptureRunTest, ALossAfterFramesShowsTheHintWithoutARetry) {
  ServeFrames([](int read) { return read < 3 ? &BlackFrame() : nullptr; });
  run->buttonConnect_Click();
  EXPECT_EQ(camera.capturesMade, 1);
  EXPECT_EQ(camera.reads, 4);
  EXPECT_EQ(state->retryCount, 0);
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
}

TEST_F(CaptureRunTest, FailuresThatDoNotRaiseTheCountEndTheSeriesAtTenRuns) {
  struct Case {
    const char* name;
    int enumeratorExit;  // 255 reads as -1: no camera
    std::set<CaptureProperty> refused;
    int retryCountBefore;  // left by an earlier series
    int expectedRuns;
  };
  const Case cases[] = {
      {"no camera, no series", 255, {}, 0, 1},
      {"no camera during a series", 255, {}, 3, 10},
      {"a refused size during a series", 0, {CaptureProperty::FrameWidth}, 3, 10},
      {"refused colour conversion", 0, {CaptureProperty::ConvertRgb}, 0, 1},
      {"refused frame height", 0, {CaptureProperty::FrameHeight}, 0, 1},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SetEnumeratorExit(testCase.enumeratorExit);
    camera = CameraScript{};
    camera.refused = testCase.refused;
    view.modalHints.clear();
    state->retryCount = testCase.retryCountBefore;
    const int startsBefore = EnumeratorStarts();

    run->buttonConnect_Click();

    EXPECT_EQ(EnumeratorStarts() - startsBefore, testCase.expectedRuns);
    EXPECT_EQ(camera.reads, 0);
    EXPECT_EQ(state->retryCount, testCase.retryCountBefore);
    EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
    EXPECT_TRUE(view.connectEnabled);
  }
}

TEST_F(CaptureRunTest, ACameraThatDoesNotOpenRefusesItsSizeAndIsNotRetried) {
  camera.opens = false;
  run->buttonConnect_Click();
  EXPECT_EQ(camera.capturesMade, 1);
  EXPECT_EQ(camera.sets.size(), 1u);  // the first size setting already fails
  EXPECT_EQ(camera.releases, 1);
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
}

TEST_F(CaptureRunTest, OnlyTheExposureTogglesOfTheFirstStageEndTheRunWhenRefused) {
  struct Case {
    const char* name;
    std::set<CaptureProperty> refused;
    std::set<CaptureProperty> raising;
    int reads;  // 16 frames, then the loss
    int finalStage;
  };
  const Case cases[] = {
      {"refused exposure", {CaptureProperty::Exposure}, {}, 3, 0},
      {"failing exposure", {}, {CaptureProperty::Exposure}, 3, 0},
      {"refused gain", {CaptureProperty::Gain}, {}, 17, 4},
      {"failing gain", {}, {CaptureProperty::Gain}, 17, 4},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    camera = CameraScript{};
    camera.beforeRead = [this] { now += readTicks; };
    camera.refused = testCase.refused;
    camera.raising = testCase.raising;
    view.modalHints.clear();
    state->rawPreview = true;
    ServeFrames([](int read) { return read < 16 ? &BlackFrame() : nullptr; });
    int stage = 0;
    view.onEvents = [&] { stage = std::max(stage, state->setupStage); };
    run->buttonConnect_Click();
    EXPECT_EQ(camera.reads, testCase.reads);
    EXPECT_EQ(stage, testCase.finalStage);
    EXPECT_EQ(camera.capturesMade, 1);
    EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
  }
}

TEST_F(CaptureRunTest, ClosingTheWindowBeforeTheCameraIsSetUpEndsTheSeriesQuietly) {
  // Every first read fails, so a series would retry; the window closes while the third run opens
  // the camera.
  view.onEvents = [&] {
    if (!state->connected && camera.openedIndices.size() == 3) run->FormMain_FormClosed();
  };
  run->buttonConnect_Click();
  EXPECT_EQ(camera.capturesMade, 3);
  EXPECT_EQ(camera.reads, 2);  // the third capture was opened but never read
  EXPECT_FALSE(state->connected);
  EXPECT_FALSE(state->cameraRunning);
  EXPECT_TRUE(view.modalHints.empty());
}

TEST_F(CaptureRunTest, TheCameraIndexIsTheEnumeratorsExitCode) {
  struct Case {
    const char* name;
    std::string body;
    int index;
  };
  const Case cases[] = {
      {"index 0", "exit 0", 0},
      {"index 4", "exit 4", 4},
      {"no camera", "exit 255", -1},
      {"killed", "kill -9 $$", -1},
      {"still running after the wait", "sleep 5", -1},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    WriteEnumerator(testCase.body);
    EXPECT_EQ(run->GetCameraIndex(), testCase.index);
  }
  std::filesystem::remove(enumerator_);
  EXPECT_EQ(run->GetCameraIndex(), -1);
}

TEST_F(CaptureRunTest, TheCameraCheckResetsAClosedCaptureAndShowsItsHint) {
  ServeFrames([](int) { return &BlackFrame(); });
  state->rawPreview = true;
  // The device goes away just before the check fires.
  view.onEvents = [&] {
    if (state->frameCount == 5) {
      camera.Disconnect();
      run->InvokeCheckCameraConnection();
    }
  };

  run->buttonConnect_Click();

  // Armed at the set-up only: the check found the capture closed.
  EXPECT_EQ(view.checkArmings, 1);
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Hint", "Camera disconnected!"}}));
  // The run ended at the check's reset, without reading the closed camera.
  EXPECT_GE(camera.reads, 5);
  EXPECT_EQ(camera.releases, 0);
  EXPECT_EQ(state->retryCount, 0);
  EXPECT_FALSE(state->cameraRunning);
  EXPECT_FALSE(view.checkArmed);
  EXPECT_TRUE(view.connectEnabled);
  EXPECT_FALSE(view.hintVisible);
}

TEST_F(CaptureRunTest, TheCheckRearmsItselfWhileTheCameraRuns) {
  ServeFrames([](int read) { return read < 35 ? &BlackFrame() : nullptr; });
  state->rawPreview = true;
  run->RunCamera();
  // 35 frames of 101 ms: checks at 1, 2 and 3 seconds found the capture open.
  EXPECT_EQ(view.checkArmings, 4);
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Camera failed to connect!"}}));
}

TEST_F(CaptureRunTest, AResetMidRunEndsTheLoopAtItsNextTest) {
  struct Case {
    const char* name;
    std::function<void(CaptureRun&)> reset;
  };
  const Case cases[] = {
      {"closing the window", [](CaptureRun& run) { run.FormMain_FormClosed(); }},
      {"a reset from another thread",
       [](CaptureRun& run) { std::thread([&run] { run.ReturnEverythingToBeginning(); }).join(); }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    camera = CameraScript{};
    camera.beforeRead = [this] { now += readTicks; };
    run = MakeRun();  // a closed window stays closed for its run object
    view.modalHints.clear();
    ServeFrames([](int) { return &BlackFrame(); });
    state->rawPreview = true;
    bool resetAsked = false;
    view.onEvents = [&] {
      if (state->frameCount == 5 && !resetAsked) {
        resetAsked = true;
        testCase.reset(*run);
      }
    };
    run->buttonConnect_Click();

    EXPECT_EQ(camera.reads, 5);
    EXPECT_TRUE(view.modalHints.empty());
    EXPECT_EQ(camera.releases, 0);  // a normal end keeps the capture
    EXPECT_FALSE(state->connected);
    EXPECT_TRUE(view.connectEnabled);
    EXPECT_FALSE(view.exposureChoiceEnabled);
    EXPECT_FALSE(view.hintVisible);
  }
}

TEST_F(CaptureRunTest, AResetFromAnotherThreadWaitsForTheUiThread) {
  state->connected = true;
  state->frameCount = 7;
  view.connectEnabled = false;
  std::thread([this] { run->ReturnEverythingToBeginning(); }).join();
  EXPECT_TRUE(state->connected);
  EXPECT_EQ(state->frameCount, 7);
  ASSERT_EQ(view.posted.size(), 1u);
  view.ProcessPendingEvents();
  EXPECT_FALSE(state->connected);
  EXPECT_EQ(state->frameCount, 0);
  EXPECT_TRUE(view.connectEnabled);
}

TEST_F(CaptureRunTest, TheDarkFrameHintsAndTheLoadOfAFile) {
  // A dark-frame file where none can be written: the frame is kept, the hint says why.
  program.darkFramePath = folder_.path() / "missing folder" / "DarkFrame.bin";
  run = MakeRun();
  std::vector<std::uint8_t> dark(kImagePixels, 9);
  state->darkFrameRequested = true;
  state->darkFrameLoadRequested = true;
  // The load after the capture finds no file: the taken dark frame stays.
  ServeFrames([&](int read) { return read < 2 ? &dark : nullptr; });
  run->RunCamera();

  ASSERT_EQ(view.modalHints.size(), 3u);
  EXPECT_EQ(view.modalHints[0].text,
            "Dark frame taken, but failed to save to file, the dark frame will be unavailable after the program exit. "
            "Please uncover your camera.");
  EXPECT_EQ(view.modalHints[1], (ShownHint{"Error", "Cannot read dark frame file file!"}));
  EXPECT_TRUE(state->darkFramePresent);
  EXPECT_TRUE(state->darkFrameLoadTried);
  EXPECT_EQ(state->darkFrame[12345], 9);
}

TEST_F(CaptureRunTest, ALoadIsTriedOncePerRequest) {
  ServeFrames([](int read) { return read < 4 ? &BlackFrame() : nullptr; });
  state->rawPreview = true;
  state->darkFrameLoadRequested = true;
  view.onEvents = [&] {
    // After the failed load the file appears and the settings window asks again.
    if (state->frameCount == 2 && state->darkFrameLoadTried) {
      std::ofstream(program.darkFramePath, std::ios::binary) << std::string(kImagePixels, '\x05');
      state->darkFrameLoadTried = false;
    }
  };
  run->RunCamera();
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"Error", "Cannot read dark frame file file!"},
                                                     {"Error", "Camera failed to connect!"}}));
  EXPECT_TRUE(state->darkFramePresent);
  EXPECT_EQ(std::count(state->darkFrame.begin(), state->darkFrame.end(), 5), kImagePixels);
}

TEST_F(CaptureRunTest, TheExposureChoiceReachesTheCameraOnlyWhileConnected) {
  EXPECT_FALSE(run->SetExposureWhileConnected(4));
  ServeFrames([](int read) { return read < 2 ? &BlackFrame() : nullptr; });
  state->rawPreview = true;
  bool acceptedWhileConnected = false;
  view.onEvents = [&] {
    if (state->frameCount == 1) acceptedWhileConnected = run->SetExposureWhileConnected(4);
  };
  run->RunCamera();
  EXPECT_TRUE(acceptedWhileConnected);
  EXPECT_NE(std::find(camera.sets.begin(), camera.sets.end(), SetCall{CaptureProperty::Exposure, -9, 1}),
            camera.sets.end());
}

TEST_F(CaptureRunTest, ChineseHintsOfTheRun) {
  language = 1;
  run->buttonConnect_Click();  // the camera delivers nothing: ten runs, then the hint
  EXPECT_EQ(view.modalHints, (std::vector<ShownHint>{{"错误信息", "无法连接相机!"}}));
  EXPECT_EQ(view.statusTexts.front(), "正在初始化");
}

}  // namespace
}  // namespace corvane
