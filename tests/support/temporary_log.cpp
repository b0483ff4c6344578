/*
 * Reads the log file afresh on each call and cuts a stamp of fixed width off every line.
 */
#include "tests/support/temporary_log.h"

#include <fstream>
#include <string_view>

namespace corvane {

TemporaryLog::TemporaryLog() : log_(folder_.path() / "log.txt") {}

std::vector<std::string> TemporaryLog::Texts() const {
  constexpr std::string_view stampExample = "2026-01-01 00:00:00.000 ";
  std::vector<std::string> texts;
  std::ifstream file(log_.file(), std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the example's length, 24 characters, matters; a shorter line is kept whole.
    texts.push_back(line.size() >= stampExample.size() ? line.substr(stampExample.size()) : line);
  }
  return texts;
}

}  // namespace corvane
