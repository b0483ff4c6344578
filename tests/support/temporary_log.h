#pragma once
// A log in a fresh temporary file that a test can read back, line by line, without the time stamps.

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/log.h"

namespace corvane {

class TemporaryLog {
 public:
  TemporaryLog();
  ~TemporaryLog();
  TemporaryLog(const TemporaryLog&) = delete;
  TemporaryLog& operator=(const TemporaryLog&) = delete;

  const Log& log() const { return log_; }

  // The texts of the lines written so far, without "yyyy-MM-dd HH:mm:ss.fff " and the line end.
  std::vector<std::string> Texts() const;

 private:
  std::filesystem::path folder_;
  Log log_;
};

}  // namespace corvane
