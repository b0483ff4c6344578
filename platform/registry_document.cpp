#include "platform/registry_document.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace corvane::platform {
namespace {

constexpr std::string_view kFileHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A quoted text with the \\ and \" escapes, consumed from the front of `rest`.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    if (c == '\\') {
      if (i + 1 >= rest.size() || (rest[i + 1] != '\\' && rest[i + 1] != '"')) return std::nullopt;
      text += rest[++i];
    } else {
      text += c;
    }
  }
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

template <typename T>
std::optional<T> ParseHex(std::string_view digits, std::size_t maximumDigits) {
  T number{};
  if (digits.empty() || digits.size() > maximumDigits) return std::nullopt;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// "hex:01,02" or "hex(7):..." with the continuation marks already removed.
std::optional<RegistryOtherValue> ParseHexData(std::string_view data) {
  RegistryOtherValue other;
  data.remove_prefix(3);
  if (!data.empty() && data.front() == '(') {
    const auto close = data.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    const auto kind = ParseHex<unsigned>(data.substr(1, close - 1), 8);
    if (!kind || *kind > 0x7fffffffu) return std::nullopt;
    other.kind = static_cast<int>(*kind);
    data.remove_prefix(close + 1);
  } else {
    other.kind = 3;  // REG_BINARY
  }
  if (data.empty() || data.front() != ':') return std::nullopt;
  data.remove_prefix(1);
  if (TrimBlanks(data).empty()) return other;
  while (true) {
    const auto comma = data.find(',');
    const auto byte = ParseHex<std::uint8_t>(TrimBlanks(data.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    other.bytes.push_back(*byte);
    if (comma == std::string_view::npos) return other;
    data.remove_prefix(comma + 1);
  }
}

struct NamedValue {
  std::string name;
  RegistryValue value;
};

// The name of a value line and its "=", consumed from the front of `line`, which is left at the
// value's data.
std::optional<std::string> TakeNameAndEquals(std::string_view& line) {
  line = TrimBlanks(line);
  std::string name;
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);  // the key's default value, which has the empty name
  } else if (auto quoted = TakeQuoted(line)) {
    name = std::move(*quoted);
  } else {
    return std::nullopt;
  }
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '=') return std::nullopt;
  line = TrimBlanks(line.substr(1));
  return name;
}

std::optional<NamedValue> ParseValueLine(std::string_view line) {
  std::string_view rest = line;
  auto name = TakeNameAndEquals(rest);
  if (!name) return std::nullopt;
  NamedValue parsed;
  parsed.name = std::move(*name);

  if (!rest.empty() && rest.front() == '"') {
    auto text = TakeQuoted(rest);
    if (!text || !rest.empty()) return std::nullopt;
    parsed.value = std::move(*text);
  } else if (StartsWithIgnoringCase(rest, "dword:")) {
    const auto number = ParseHex<std::uint32_t>(rest.substr(6), 8);
    if (!number) return std::nullopt;
    parsed.value = *number;
  } else if (StartsWithIgnoringCase(rest, "hex")) {
    auto other = ParseHexData(rest);
    if (!other) return std::nullopt;
    parsed.value = std::move(*other);
  } else {
    return std::nullopt;
  }
  return parsed;
}

std::string FormatValueLine(std::string_view name, const RegistryValue& value) {
  std::string line = name.empty() ? "@" : Quote(name);
  line += '=';
  char buffer[16];
  if (const auto* text = std::get_if<std::string>(&value)) {
    line += Quote(*text);
  } else if (const auto* number = std::get_if<std::uint32_t>(&value)) {
    std::snprintf(buffer, sizeof buffer, "dword:%08x", *number);
    line += buffer;
  } else {
    const auto& other = std::get<RegistryOtherValue>(value);
    if (other.kind == 3) {
      line += "hex:";
    } else {
      std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(other.kind));
      line += buffer;
    }
    for (std::size_t i = 0; i < other.bytes.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", other.bytes[i]);
      line += buffer;
    }
  }
  return line;
}

bool IsHexValueWithContinuation(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.back() != '\\') return false;
  return TakeNameAndEquals(line) && StartsWithIgnoringCase(line, "hex");
}

bool IsBlankEntry(const std::string& text) { return TrimBlanks(text).empty(); }

}  // namespace

std::string NormalizeKeyPath(std::string_view keyPath) {
  std::string normalized;
  for (const char c : keyPath) {
    if (c == '\\' && (normalized.empty() || normalized.back() == '\\')) continue;
    normalized += c;
  }
  if (!normalized.empty() && normalized.back() == '\\') normalized.pop_back();
  return normalized;
}

RegistryDocument RegistryDocument::Parse(std::string_view text) {
  RegistryDocument document;
  document.sections_.emplace_back();
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    document.byteOrderMark_ = true;
  }
  if (text.empty()) {
    document.sections_.back().entries = {{std::string(kFileHeader), {}, {}}, {"", {}, {}}};
    return document;
  }

  // A file written on the other platform ends its lines in CR LF; it keeps them.
  const auto firstEnd = text.find('\n');
  if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r') document.lineEnd_ = "\r\n";
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Every CR before the LF belongs to the line end: a file converted twice ends its lines in
    // CR CR LF, and the writer, which ends every line alike, must not make such a CR a line end.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view trimmed = TrimBlanks(lines[i]);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']' && trimmed[1] != '-') {
      document.sections_.push_back(
          {NormalizeKeyPath(trimmed.substr(1, trimmed.size() - 2)), std::string(lines[i]), {}});
      continue;
    }
    Entry entry{std::string(lines[i]), {}, {}};
    std::string logical(TrimBlanks(lines[i]));
    if (IsHexValueWithContinuation(lines[i])) {
      // A long hex value goes on over lines that end in a backslash.
      while (!logical.empty() && logical.back() == '\\' && i + 1 < lines.size()) {
        logical.pop_back();
        logical += TrimBlanks(lines[++i]);
        entry.text += document.lineEnd_;
        entry.text += lines[i];
      }
      entry.continuesPastTheEnd = !logical.empty() && logical.back() == '\\';
    }
    if (document.sections_.back().keyPath) {
      if (auto parsed = ParseValueLine(logical)) {
        entry.name = std::move(parsed->name);
        entry.value = std::move(parsed->value);
      }
    }
    document.sections_.back().entries.push_back(std::move(entry));
  }
  return document;
}

std::string RegistryDocument::Serialize() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : "");
  for (const auto& section : sections_) {
    if (section.keyPath) text += section.header + lineEnd_;
    for (const auto& entry : section.entries) text += entry.text + lineEnd_;
  }
  return text;
}

bool RegistryDocument::HasKey(std::string_view keyPath) const {
  const std::string wanted = NormalizeKeyPath(keyPath);
  return std::any_of(sections_.begin(), sections_.end(), [&](const Section& section) {
    if (!section.keyPath) return false;
    const std::string_view path = *section.keyPath;
    // A key also exists when only a key below it has a section of its own.
    return EqualIgnoringCase(path, wanted) ||
           (path.size() > wanted.size() && path[wanted.size()] == '\\' && StartsWithIgnoringCase(path, wanted));
  });
}

bool RegistryDocument::AddKey(std::string_view keyPath) {
  const std::string wanted = NormalizeKeyPath(keyPath);
  bool added = false;
  // The root itself gets no section; each key from the first below it does.
  for (auto separator = wanted.find('\\'); separator != std::string::npos;) {
    separator = wanted.find('\\', separator + 1);
    const std::string prefix = wanted.substr(0, separator);
    if (!HasKey(prefix)) {
      AppendSection(prefix);
      added = true;
    }
  }
  return added;
}

const RegistryValue* RegistryDocument::Find(std::string_view keyPath, std::string_view name) const {
  const Entry* entry = FindEntry(keyPath, name);
  return entry ? &*entry->value : nullptr;
}

void RegistryDocument::Set(std::string_view keyPath, std::string_view name, const RegistryValue& value) {
  if (auto* entry = const_cast<Entry*>(FindEntry(keyPath, name))) {
    // The registry keeps the spelling that the value was created with.
    entry->text = FormatValueLine(*entry->name, value);
    entry->value = value;
    return;
  }
  Entry added{FormatValueLine(name, value), std::string(name), value};
  const std::string wanted = NormalizeKeyPath(keyPath);
  auto section = std::find_if(sections_.rbegin(), sections_.rend(), [&](const Section& candidate) {
    return candidate.keyPath && EqualIgnoringCase(*candidate.keyPath, wanted);
  });
  if (section == sections_.rend()) {
    // A key implied by a key below it gets a section of its own; a new key gets its parents too.
    if (!AddKey(wanted)) AppendSection(wanted);
    section = sections_.rbegin();
  }
  auto& entries = section->entries;
  // Before the blank lines that part this section from the next, and before a hex value that the
  // file's end cut off.
  auto position = entries.end();
  if (position != entries.begin() && (position - 1)->continuesPastTheEnd) --position;
  while (position != entries.begin() && !(position - 1)->value && IsBlankEntry((position - 1)->text)) --position;
  entries.insert(position, std::move(added));
}

const RegistryDocument::Entry* RegistryDocument::FindEntry(std::string_view keyPath, std::string_view name) const {
  const std::string wanted = NormalizeKeyPath(keyPath);
  const Entry* found = nullptr;
  for (const auto& section : sections_) {
    if (!section.keyPath || !EqualIgnoringCase(*section.keyPath, wanted)) continue;
    for (const auto& entry : section.entries) {
      if (entry.value && EqualIgnoringCase(*entry.name, name)) found = &entry;
    }
  }
  return found;
}

void RegistryDocument::AppendSection(std::string keyPath) {
  auto& previous = sections_.back().entries;
  // A hex value that the file's end cut off would take in the new header: it moves below it.
  std::optional<Entry> unfinished;
  if (!previous.empty() && previous.back().continuesPastTheEnd) {
    unfinished = std::move(previous.back());
    previous.pop_back();
  }
  if (!previous.empty() && !IsBlankEntry(previous.back().text)) previous.push_back({"", {}, {}});
  std::string header = "[" + keyPath + "]";
  sections_.push_back({std::move(keyPath), std::move(header), {{"", {}, {}}}});
  if (unfinished) sections_.back().entries.push_back(std::move(*unfinished));
}

}  // namespace corvane::platform
