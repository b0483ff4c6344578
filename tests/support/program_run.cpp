/*
 * Starts a program by fork and exec with its outputs going to files, and can wait for it up to a
 * limit. StartProgram builds the argument and environment arrays before the fork, since the child
 * must not allocate memory. RunProgram polls the child, kills it at the limit, and reads the files
 * after it has been reaped.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"

extern char** environ;

namespace corvane {

namespace {

// Leaves out inherited entries that are overridden, then appends the overrides. The "=" in the
// comparison matters: overriding HOME drops HOME=/root but keeps HOMEPAGE=x.
std::vector<std::string> MergedEnvironment(const EnvironmentOverrides& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    bool overridden = false;
    for (const auto& [name, value] : overrides) overridden = overridden || text.starts_with(name + "=");
    if (!overridden) merged.push_back(text);
  }
  for (const auto& [name, value] : overrides) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers lead into the strings, so the vector must outlive them unchanged. exec finds the
// end by the null.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& command, const EnvironmentOverrides& environment,
                   const std::filesystem::path& outputFile, const std::filesystem::path& errorFile,
                   bool ownProcessGroup) {
  std::vector<std::string> arguments = command;
  std::vector<std::string> variables = MergedEnvironment(environment);
  std::vector<char*> argumentPointers = PointersTo(arguments);
  std::vector<char*> variablePointers = PointersTo(variables);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + command.at(0));
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec. A test that dies, even by SIGKILL, takes its
    // child along instead of leaving it running.
    if (ownProcessGroup) setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal would come; the changed parent id
    // reveals it.
    if (getppid() != parent) _exit(127);
    const int input = open("/dev/null", O_RDONLY);
    // With O_APPEND, two descriptors on one file add to it instead of overwriting each other.
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (input < 0 || output < 0 || error < 0) _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    execvpe(argumentPointers[0], argumentPointers.data(), variablePointers.data());
    _exit(127);
  }
  // Set from both sides, so the group exists before either goes on.
  if (ownProcessGroup) setpgid(pid, pid);
  return pid;
}

ProgramOutcome RunProgram(const std::vector<std::string>& command, const EnvironmentOverrides& environment,
                          std::chrono::milliseconds limit) {
  const TemporaryFolder outputs;
  const std::filesystem::path outputFile = outputs.path() / "standard-output";
  const std::filesystem::path errorFile = outputs.path() / "standard-error";
  const pid_t pid = StartProgram(command, environment, outputFile, errorFile, false);

  ProgramOutcome outcome;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Asked before the clock, so a child that has ended counts as finished even when the limit has
    // passed too.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      outcome.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child and fills status; after SIGKILL, WIFEXITED is false and exitCode
      // stays -1.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.standardOutput = FileText(outputFile);
  outcome.standardError = FileText(errorFile);
  return outcome;
}

}  // namespace corvane
