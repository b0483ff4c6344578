#include "app/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>

#include "platform/culture.h"

namespace corvane {

Log::Log(std::filesystem::path file) : file_(std::move(file)) {}

void Log::Write(std::string_view text) const {
  try {
    if (file_.empty()) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millisecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return;

    std::string line = FormatDigits(local.tm_year + 1900, 4) + "-" + FormatDigits(local.tm_mon + 1, 2) + "-" +
                       FormatDigits(local.tm_mday, 2) + " " + FormatDigits(local.tm_hour, 2) + ":" +
                       FormatDigits(local.tm_min, 2) + ":" + FormatDigits(local.tm_sec, 2) + "." +
                       FormatDigits(millisecond, 3) + " ";
    line += text;
    line += "\r\n";

    // One write of the whole line, so that lines of two runs sharing the file never interleave.
    const int file = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(file, line.data(), line.size());
    ::close(file);
  } catch (...) {
    // A line that cannot be written is lost; the log never disturbs the program.
  }
}

}  // namespace corvane
