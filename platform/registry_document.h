#pragma once
// One hive file of the registry store, parsed: its sections in order, the values that parsed, and
// every other line kept as it was, so that writing the document back loses nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace corvane::platform {

// "SOFTWARE\\Corvane\\" and "\\SOFTWARE\\\\Corvane" both give "SOFTWARE\Corvane".
std::string NormalizeKeyPath(std::string_view keyPath);

class RegistryDocument {
 public:
  // Never fails: a line that does not parse is kept as text and holds no value.
  static RegistryDocument Parse(std::string_view text);

  // The document as file text; lines that were not changed come out as they went in, each ended
  // by the line end of the file's first line (LF, or CR LF), after a byte-order mark when it had one.
  std::string Serialize() const;

  // Key paths are normalised and given below the root, such as "HKEY_CURRENT_USER\SOFTWARE".
  bool HasKey(std::string_view keyPath) const;

  // Adds a section for the key and each parent that does not exist; false when the key existed.
  bool AddKey(std::string_view keyPath);

  // The last value of that name in the key's sections, as the registry's import keeps the last.
  const RegistryValue* Find(std::string_view keyPath, std::string_view name) const;

  // Replaces the value found by Find, or adds it to the key, creating the key when needed.
  void Set(std::string_view keyPath, std::string_view name, const RegistryValue& value);

  // The same lines in the same sections, with the same values and line ends.
  bool operator==(const RegistryDocument&) const = default;

 private:
  struct Entry {
    std::string text;  // the line without its line end; continuation lines joined by the line end
    std::optional<std::string> name;
    std::optional<RegistryValue> value;
    // A hex value still continued on the file's last line: any line written after it would join
    // it, so it stays last.
    bool continuesPastTheEnd = false;
    bool operator==(const Entry&) const = default;
  };
  struct Section {
    std::optional<std::string> keyPath;  // normalised; empty for the lines before the first section
    std::string header;
    std::vector<Entry> entries;
    bool operator==(const Section&) const = default;
  };

  const Entry* FindEntry(std::string_view keyPath, std::string_view name) const;
  void AppendSection(std::string keyPath);

  std::vector<Section> sections_;
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;  // written back as it was read
};

}  // namespace corvane::platform
