#include "app/camera/opencv_camera_capture.h"

#include <opencv2/core.hpp>

#include <limits>

#include "app/camera/camera_module.h"
#include "app/camera/v4l2_exposure.h"

namespace corvane {
namespace {

// V4L2_EXPOSURE_MANUAL: OpenCV's V4L2 back end passes the automatic-exposure value to the driver
// as it is.
constexpr double kManualExposure = 1;

// Runs one call into OpenCV, its errors raised as the camera's.
template <typename Call>
auto Guarded(Call call) {
  try {
    return call();
  } catch (const cv::Exception& error) {
    throw CameraError(error.what());
  }
}

int OpenCvProperty(CaptureProperty property) {
  switch (property) {
    case CaptureProperty::FrameWidth:
      return cv::CAP_PROP_FRAME_WIDTH;
    case CaptureProperty::FrameHeight:
      return cv::CAP_PROP_FRAME_HEIGHT;
    case CaptureProperty::Gain:
      return cv::CAP_PROP_GAIN;
    case CaptureProperty::Exposure:
      return cv::CAP_PROP_EXPOSURE;
    case CaptureProperty::ConvertRgb:
      return cv::CAP_PROP_CONVERT_RGB;
  }
  throw CameraError("unknown capture property");
}

}  // namespace

void OpenCvCameraCapture::Open(int index) {
  Guarded([&] { return capture_.open(index, cv::CAP_V4L2); });
}

bool OpenCvCameraCapture::Set(CaptureProperty property, double value) {
  return Guarded([&] {
    if (property != CaptureProperty::Exposure) return capture_.set(OpenCvProperty(property), value);
    // A camera without an automatic mode refuses the switch; only the time itself must be taken.
    capture_.set(cv::CAP_PROP_AUTO_EXPOSURE, kManualExposure);
    return capture_.set(cv::CAP_PROP_EXPOSURE, V4l2ExposureUnits(value));
  });
}

void OpenCvCameraCapture::Read(CameraFrame& frame) {
  Guarded([&] { return capture_.read(matrix_); });
  if (matrix_.empty()) {
    frame.clear();
    return;
  }
  // The bytes as one row, whatever shape OpenCV gave a format it knows.
  const cv::Mat contiguous = matrix_.isContinuous() ? matrix_ : matrix_.clone();
  const std::size_t byteCount = contiguous.total() * contiguous.elemSize();
  if (byteCount > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw CameraError("frame too large");
  frame.rows = 1;
  frame.columns = static_cast<int>(byteCount);
  frame.bytes.assign(contiguous.data, contiguous.data + byteCount);
}

bool OpenCvCameraCapture::IsOpened() {
  return Guarded([&] { return capture_.isOpened(); });
}

void OpenCvCameraCapture::Release() {
  Guarded([&] {
    capture_.release();
    return true;
  });
}

}  // namespace corvane

extern "C" corvane::CameraCapture* CorvaneCreateCameraCapture() { return new corvane::OpenCvCameraCapture(); }
