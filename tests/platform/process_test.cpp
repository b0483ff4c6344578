/*
 * Starts real programs through ChildProcess and checks how their end is told: exit codes, deaths
 * by signal, failed starts and reaping. The usual path is to start a short /bin/sh script, poll
 * HasExited through Eventually, and read ExitCode once that has turned true. Some scripts report
 * their findings as exit codes, so the number in a failure tells which check went wrong.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/temporary_folder.h"

namespace corvane::platform {
namespace {

// Polls until the condition holds or a generous deadline passes; these are waits for a child,
// not timings.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tried before the clock is looked at, so it runs at least once.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int ExitCodeOfShell(const std::string& script) {
  ChildProcess child = ChildProcess::Start("/bin/sh", {"-c", script});
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns int.
  EXPECT_TRUE(Eventually([&] { return child.HasExited(); }));
  return child.ExitCode();
}

TEST(ChildProcess, ExitStatusReadsAsASignedByte) {
  // From 128 up, 256 is taken off the status: 254 gives 254 - 256 = -2, and 128 gives -128.
  const std::pair<const char*, int> cases[] = {
      {"exit 0", 0}, {"exit 3", 3}, {"exit 127", 127}, {"exit 128", -128}, {"exit 254", -2}, {"exit 255", -1},
  };
  for (const auto& [script, expected] : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(ExitCodeOfShell(script), expected);
  }
}

TEST(ChildProcess, AChildKilledByASignalGivesMinusTheSignal) {
  // $$ is the shell's own process id, so the shell itself dies by the signal.
  EXPECT_EQ(ExitCodeOfShell("kill -KILL $$"), -9);
  EXPECT_EQ(ExitCodeOfShell("kill -TERM $$"), -15);
}

TEST(ChildProcess, ArgumentsPassUntouchedWithoutAShell) {
  // The argument arrives as one word: no shell splits or expands it.
  ChildProcess child = ChildProcess::Start("/bin/sh", {"-c", "test \"$1\" = '$HOME *' && exit 7", "sh", "$HOME *"});
  ASSERT_TRUE(Eventually([&] { return child.HasExited(); }));
  EXPECT_EQ(child.ExitCode(), 7);
}

TEST(ChildProcess, TheChildGetsNoConsoleAndNoOtherDescriptor) {
  const int inherited = ::open("/dev/null", O_RDONLY);  // not close-on-exec
  ASSERT_GE(inherited, 3);
  // $0 carries the inherited descriptor's number. Exit 1 means a standard stream is not /dev/null,
  // 2 that the descriptor reached the child.
  ChildProcess child = ChildProcess::Start(
      "/bin/sh", {"-c",
                  "for fd in 0 1 2; do test \"$(readlink /proc/$$/fd/$fd)\" = /dev/null || exit 1; done; "
                  "test -e /proc/$$/fd/$0 && exit 2; exit 0",
                  std::to_string(inherited)});
  ASSERT_TRUE(Eventually([&] { return child.HasExited(); }));
  EXPECT_EQ(child.ExitCode(), 0);
  ::close(inherited);
}

TEST(ChildProcess, AMissingProgramCannotStart) {
  EXPECT_THROW(ChildProcess::Start("/nonexistent/CorvaneModule01", {"Vexoro"}), ProcessStartError);
  EXPECT_THROW(ChildProcess::Start(std::filesystem::temp_directory_path(), {}), ProcessStartError);
}

TEST(ChildProcess, ARunningChildIsNotReportedAsEnded) {
  ChildProcess child = ChildProcess::Start("/bin/sleep", {"1"});
  EXPECT_FALSE(child.HasExited());
  ChildProcess moved = std::move(child);
  EXPECT_FALSE(moved.HasExited());
  // The moved-from object is asked on purpose: it must still answer, and with false.
  EXPECT_FALSE(child.HasExited());
}

TEST(ChildProcess, AChildLeftRunningIsReapedWhenItEnds) {
  const TemporaryFolder folder;
  const auto pidFile = folder.path() / "child.pid";
  {
    ChildProcess child = ChildProcess::Start("/bin/sh", {"-c", "echo $$ > \"$0\"; sleep 0.2", pidFile.string()});
    // The shell creates the file before echo fills it, so the size is what counts. On an error
    // file_size gives a huge number, hence the test of missing.
    ASSERT_TRUE(Eventually([&] {
      std::error_code missing;
      return std::filesystem::file_size(pidFile, missing) > 0 && !missing;
    }));
    // Shows that the object is destroyed while the process still sleeps.
    ASSERT_FALSE(child.HasExited());
  }
  int pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  // A zombie keeps its /proc entry; only a reaped child loses it.
  EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }));
}

}  // namespace
}  // namespace corvane::platform
