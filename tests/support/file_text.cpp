/*
 * Copies a file's stream buffer into a string, in binary so that bytes stay unchanged.
 */
#include "tests/support/file_text.h"

#include <fstream>
#include <sstream>

namespace corvane {

std::string FileText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace corvane
