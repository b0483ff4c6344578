// Any bytes as a settings file: parsing never fails, writing keeps every line, a document written
// and parsed again is the same document, and a value set in it is found again after the write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/registry_document.h"

namespace corvane::platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a file as a reader of the format sees them: each ends at LF, with the CRs before it.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string UserKey(std::string_view keyPath) { return "HKEY_CURRENT_USER\\" + std::string(keyPath); }

// The program's own writes: a setting in its key, and one in the maker's key, which may be new.
void CheckSetValuesReadBack(const RegistryDocument& parsed) {
  RegistryDocument changed = parsed;
  const RegistryValue latitude = std::string("51.5");
  const RegistryValue language = std::string("1");
  changed.Set(UserKey(kApplicationKeyPath), "Latitude", latitude);
  changed.Set(UserKey(kMakerKeyPath), "Language", language);
  const RegistryDocument reread = RegistryDocument::Parse(changed.Serialize());
  Require(reread == changed);
  const RegistryValue* readLatitude = reread.Find(UserKey(kApplicationKeyPath), "Latitude");
  const RegistryValue* readLanguage = reread.Find(UserKey(kMakerKeyPath), "Language");
  Require(readLatitude != nullptr && *readLatitude == latitude);
  Require(readLanguage != nullptr && *readLanguage == language);
}

}  // namespace
}  // namespace corvane::platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane::platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RegistryDocument parsed = RegistryDocument::Parse(text);
  const std::string written = parsed.Serialize();

  std::string_view body = text;
  std::string_view writtenBody = written;
  Require(body.starts_with(kByteOrderMark) == writtenBody.starts_with(kByteOrderMark));
  if (body.starts_with(kByteOrderMark)) {
    body.remove_prefix(kByteOrderMark.size());
    writtenBody.remove_prefix(kByteOrderMark.size());
  }
  // An empty file gets the format's first line; any other keeps its lines as they were.
  if (!body.empty()) Require(Lines(writtenBody) == Lines(body));

  Require(RegistryDocument::Parse(written) == parsed);
  CheckSetValuesReadBack(parsed);
  return 0;
}
