// The built program itself, run as the main program runs it: the result is in the exit status
// alone, and nothing is printed.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProgramRun {
  int exitStatus = -1;  // -1 when the program did not end normally
  std::string output;   // standard output and standard error together
};

ProgramRun RunCameraEnumerator(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{CORVANE_MODULE01_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) ADD_FAILURE() << "pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = -1;
  const int spawnError = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);

  ProgramRun run;
  if (spawnError != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    ::close(pipeEnds[0]);
    return run;
  }
  char buffer[256];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, count);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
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
