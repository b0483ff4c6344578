// The built program itself, run as the main program runs it: the result is in the exit status
// alone, and nothing is printed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

// Far beyond what a look through the device nodes takes; a program that hangs fails the test.
constexpr auto kProgramLimit = std::chrono::seconds(10);

struct ProgramRun {
  int exitStatus = -1;  // -1 when the program did not end normally
  std::string output;  // standard output and standard error together
};

ProgramRun RunCameraEnumerator(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{CORVANE_MODULE01_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const corvane::ProgramOutcome outcome = corvane::RunProgram(command, {}, kProgramLimit);
  return {outcome.exitCode, outcome.standardOutput + outcome.standardError};
}

TEST(CameraEnumeratorProgram, AWrongArgumentExitsWith255Silently) {
  const std::vector<std::vector<std::string>> cases = {{}, {"vexoro"}, {"Vexoro", "Kesvin"}, {"Other"}};
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ProgramRun run = RunCameraEnumerator(arguments);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.output, "");
  }
}

TEST(CameraEnumeratorProgram, NoCameraAttachedExitsWith255Silently) {
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    if (entry.path().filename().string().starts_with("video")) GTEST_SKIP() << "this machine has video devices";
  }
  const ProgramRun run = RunCameraEnumerator({"Vexoro"});
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(run.output, "");
}

}  // namespace
