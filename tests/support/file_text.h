#pragma once
// The whole content of a file as bytes; empty when it cannot be read.

#include <filesystem>
#include <string>

namespace corvane {

std::string FileText(const std::filesystem::path& path);

}  // namespace corvane
