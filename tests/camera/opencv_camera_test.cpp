// The camera module as the program loads it, on a machine without a video device: what OpenCV's
// V4L2 back end does with a device that is not there. The V4L2 path itself needs a camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/camera/camera_module.h"
#include "app/camera/v4l2_exposure.h"

namespace corvane {
namespace {

// No /dev/video index this high exists on a test machine.
constexpr int kAbsentDevice = 63;

TEST(OpenCvCamera, ADeviceThatIsNotThereStaysClosed) {
  ASSERT_FALSE(std::filesystem::exists("/dev/video" + std::to_string(kAbsentDevice)));
  const CameraCaptureFactory factory = LoadCameraModule(CORVANE_CAMERA_MODULE_PATH);
  ASSERT_TRUE(factory);
  const std::unique_ptr<CameraCapture> capture = factory();
  EXPECT_FALSE(capture->IsOpened());

  capture->Open(kAbsentDevice);
  EXPECT_FALSE(capture->IsOpened());
  for (const CaptureProperty property :
       {CaptureProperty::FrameHeight, CaptureProperty::FrameWidth, CaptureProperty::ConvertRgb,
        CaptureProperty::Exposure, CaptureProperty::Gain}) {
    EXPECT_FALSE(capture->Set(property, 1)) << static_cast<int>(property);
  }
  CameraFrame frame{1, 3, {1, 2, 3}};
  capture->Read(frame);
  EXPECT_TRUE(frame.empty());
  EXPECT_EQ(frame.rows, 0);
  EXPECT_EQ(frame.columns, 0);
  capture->Release();
  EXPECT_FALSE(capture->IsOpened());
}

TEST(OpenCvCamera, AModuleThatIsNotThereGivesNoFactory) {
  EXPECT_FALSE(LoadCameraModule("/nonexistent/libcorvane_camera_opencv.so"));
}

TEST(OpenCvCamera, ExposureAsHundredMicrosecondUnits) {
  struct Case {
    double log2Seconds;
    int units;
  };
  const Case cases[] = {{-13, 1}, {-12, 2}, {-10, 10}, {-3, 1250}, {-2, 2500}, {-1, 5000}, {-20, 1}};
  for (const Case& testCase : cases)
    EXPECT_EQ(V4l2ExposureUnits(testCase.log2Seconds), testCase.units) << testCase.log2Seconds;
}

}  // namespace
}  // namespace corvane
