#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace corvane::platform {
namespace {

// Owns the spawn attributes and file actions for the length of one start.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t fileActions;

  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&fileActions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&fileActions);
    posix_spawnattr_destroy(&attributes);
  }
};

// The code the other platform reports: the exit status as a signed byte, or minus the signal.
int ExitCodeOf(int status) {
  // Without WUNTRACED, waitpid reports only children that ended: by exit or by a signal.
  if (WIFEXITED(status)) return static_cast<std::int8_t>(static_cast<std::uint8_t>(WEXITSTATUS(status)));
  return -WTERMSIG(status);
}

}  // namespace

ChildProcess ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  SpawnSetup setup;
  // No console: the child reads nothing and writes nowhere, as a hidden window would.
  for (const int stream : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&setup.fileActions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Nor does it inherit the program's other descriptors, such as its X server connection.
  posix_spawn_file_actions_addclosefrom_np(&setup.fileActions, 3);

  // The child starts with no signal blocked and every signal at its default, whatever this
  // program's threads have set.
  sigset_t noSignals, allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
  posix_spawnattr_setsigdefault(&setup.attributes, &allSignals);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string path = program.string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int error = posix_spawn(&pid, path.c_str(), &setup.fileActions, &setup.attributes, argv.data(), environ);
  if (error != 0) throw ProcessStartError("cannot start " + path + ": " + std::strerror(error));
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(pid_t pid) : pid_(pid) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exited_(other.exited_), exitCode_(other.exitCode_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    ChildProcess released(std::move(*this));
    pid_ = std::exchange(other.pid_, -1);
    exited_ = other.exited_;
    exitCode_ = other.exitCode_;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0 || HasExited()) return;
  // Someone has to wait for the child, or it stays a zombie once it ends.
  std::thread([pid = pid_] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool ChildProcess::HasExited() {
  if (exited_ || pid_ <= 0) return exited_;
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(pid_, &status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return false;
  exited_ = true;
  // ECHILD: the status is gone (someone else reaped the child); it reads as a failure.
  exitCode_ = result == pid_ ? ExitCodeOf(status) : -1;
  return true;
}

int ChildProcess::ExitCode() const { return exitCode_; }

}  // namespace corvane::platform
