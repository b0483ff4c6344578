#pragma once
// The camera through OpenCV's V4L2 back end: device index N is /dev/videoN, as the camera
// enumerator reports it. With colour conversion off the driver's buffer is handed over as one row
// of bytes, as the capture library of the other platform hands an unconverted sample, so the
// camera's 640-wide two-byte format arrives as 1 x 1228800 bytes of the 1280 x 960 mosaic.

#include <opencv2/videoio.hpp>

#include "app/camera/camera_capture.h"

namespace corvane {

class OpenCvCameraCapture : public CameraCapture {
 public:
  void Open(int index) override;
  // Exposure, given as a base-2 logarithm of seconds, is set as manual exposure and an absolute
  // time in 100 us units; the frame size, the colour conversion and the gain pass through.
  bool Set(CaptureProperty property, double value) override;
  void Read(CameraFrame& frame) override;
  bool IsOpened() override;
  void Release() override;

 private:
  cv::VideoCapture capture_;
  cv::Mat matrix_;  // reused by every read
};

}  // namespace corvane
