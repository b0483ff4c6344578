// The argument rules: anything but exactly one accepted family word is refused before any device
// is looked at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camenum/camera_index.h"

namespace corvane {
namespace {

TEST(CameraEnumeratorArguments, WrongArgumentsAreRefusedWithoutEnumerating) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"none", {}},
      {"two", {"Vexoro", "Vexoro"}},
      {"accepted word and another", {"Kesvin", "Other"}},
      {"another letter case", {"vexoro"}},
      {"trailing blank", {"Vexoro "}},
      {"leading blank", {" Kesvin"}},
      {"other word", {"Other"}},
      {"empty word", {""}},
  };
  const VideoCaptureEnumeration mustNotRun = []() -> std::vector<platform::VideoCaptureDevice> {
    ADD_FAILURE() << "enumerated for a wrong argument";
    return {{0, "Corvane Vexoro"}, {1, "Corvane Kesvin Internal"}};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(CameraEnumeratorExitCode(c.arguments, mustNotRun), kCameraNotFound);
  }
}

}  // namespace
}  // namespace corvane
