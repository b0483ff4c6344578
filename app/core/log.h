#pragma once
// The program's log: one time-stamped line per entry, appended to the file chosen at start-up.

#include <filesystem>
#include <string_view>

namespace corvane {

class Log {
 public:
  // A log without a file drops every line (tests that do not look at the log use it).
  Log() = default;
  explicit Log(std::filesystem::path file);

  // Appends "yyyy-MM-dd HH:mm:ss.fff text" and CR LF (local time of the call, UTF-8 without a
  // byte-order mark) by opening, writing and closing the file. Any failure is swallowed.
  void Write(std::string_view text) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace corvane
