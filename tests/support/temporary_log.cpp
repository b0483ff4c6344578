#include "tests/support/temporary_log.h"

#include <fstream>
#include <random>
#include <string_view>

namespace corvane {
namespace {

std::filesystem::path CreateUniqueFolder() {
  std::random_device random;
  for (;;) {
    auto folder = std::filesystem::temp_directory_path() / ("corvane-log-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

}  // namespace

TemporaryLog::TemporaryLog() : folder_(CreateUniqueFolder()), log_(folder_ / "log.txt") {}

TemporaryLog::~TemporaryLog() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> TemporaryLog::Texts() const {
  constexpr std::string_view stampExample = "2026-01-01 00:00:00.000 ";
  std::vector<std::string> texts;
  std::ifstream file(log_.file(), std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    texts.push_back(line.size() >= stampExample.size() ? line.substr(stampExample.size()) : line);
  }
  return texts;
}

}  // namespace corvane
