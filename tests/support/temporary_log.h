#pragma once
// A log in a fresh temporary file that a test can read back, line by line, without the time stamps.

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/log.h"
#include "tests/support/temporary_folder.h"

namespace corvane {

class TemporaryLog {
 public:
  TemporaryLog();

  const Log& log() const { return log_; }

  // The texts of the lines written so far, without "yyyy-MM-dd HH:mm:ss.fff " and the line end.
  std::vector<std::string> Texts() const;

 private:
  TemporaryFolder folder_;
  Log log_;
};

}  // namespace corvane
