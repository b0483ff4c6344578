#pragma once
// Starting a companion program: no shell, no console window, exit code read as on the other
// platform, where a negative code means "not found".

#include <sys/types.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::platform {

// Raised when a program cannot be started.
class ProcessStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ChildProcess {
 public:
  // Starts the program with the arguments, without a shell, its standard streams on /dev/null and
  // no other descriptor of this program; raises ProcessStartError.
  static ChildProcess Start(const std::filesystem::path& program, const std::vector<std::string>& arguments);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running keeps running and is reaped when it ends, so it never lingers as a zombie.
  ~ChildProcess();

  // Whether the child has ended; does not wait.
  bool HasExited();

  // The exit status as a signed 8-bit value (255 gives -1, 254 gives -2); a child killed by a signal
  // gives minus the signal number (SIGKILL gives -9). Valid once HasExited() is true.
  int ExitCode() const;

 private:
  explicit ChildProcess(pid_t pid);
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = 0;
};

}  // namespace corvane::platform
