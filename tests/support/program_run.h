#pragma once
// Runs a program to its end, or kills it at a limit, and gives back what it printed.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

struct ProgramOutcome {
  bool finished = false;  // false when the limit was reached and the program was killed
  int exitCode = -1;  // the exit status, or -1 when it ended by a signal
  std::string standardOutput;
  std::string standardError;
};

using EnvironmentOverrides = std::vector<std::pair<std::string, std::string>>;

// Starts the program with the environment changed as given, standard input from /dev/null and
// its outputs appended to the files (which may be one); in a process group of its own when asked,
// so that it and its children can be stopped together. It is killed when the test process ends.
// command[0] is looked up in PATH unless it holds a slash; a program that cannot be executed ends
// at once with exit code 127. Raises std::runtime_error.
pid_t StartProgram(const std::vector<std::string>& command, const EnvironmentOverrides& environment,
                   const std::filesystem::path& outputFile, const std::filesystem::path& errorFile,
                   bool ownProcessGroup);

// The outputs pass through files in a temporary folder, so a chatty program cannot block on a
// full pipe.
ProgramOutcome RunProgram(const std::vector<std::string>& command, const EnvironmentOverrides& environment,
                          std::chrono::milliseconds limit);

}  // namespace corvane
