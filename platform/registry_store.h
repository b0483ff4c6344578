#pragma once
// A store in place of the Windows registry: two hives of keys that hold named values of a kind.
//
// Each hive is one UTF-8 text file in the registry export format
// ("Windows Registry Editor Version 5.00", "[HKEY_CURRENT_USER\SOFTWARE\...]" sections,
// "Name"="text" strings with \\ and \" escapes, "Name"=dword:0000000a numbers, hex: for other
// kinds). The current-user file is "registry.reg" in the maker's folder "Corvane" under
// $XDG_CONFIG_HOME (default ~/.config); the local-machine file is read-only for the program.
// Key paths and value names compare without regard to ASCII case, as the registry's do.
//
// Writes lose nothing: under an advisory lock (flock on the file's name followed by ".lock",
// since the file itself is replaced; other processes, such as the mount reader, write the same
// file) the file is read again, changed, written to a temporary file in the same folder, flushed to
// disk and renamed over the old one, and the folder is flushed. Readers take no lock: they see the
// old file or the new one, never a mix. A damaged file never crashes a reader: what cannot be
// parsed reads as missing, and a write keeps every line it could not parse, as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::platform {

enum class RegistryHive { CurrentUser, LocalMachine };

// A value of a kind other than string or 32-bit number, kept as its kind code and raw bytes.
struct RegistryOtherValue {
  int kind = 0;  // the number in "hex(N):"; 3 for plain "hex:"
  std::vector<std::uint8_t> bytes;
  bool operator==(const RegistryOtherValue&) const = default;
};

using RegistryValue = std::variant<std::string, std::uint32_t, RegistryOtherValue>;

// Raised when a write cannot be completed; the file on disk is then unchanged.
class RegistryWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and writes are virtual so that a test can stand in for the file.
class RegistryStore {
 public:
  // The files of the two hives.
  RegistryStore(std::filesystem::path currentUserFile, std::filesystem::path localMachineFile);
  RegistryStore(const RegistryStore&) = default;
  RegistryStore& operator=(const RegistryStore&) = default;
  virtual ~RegistryStore() = default;

  // The store of this user and machine: "Corvane/registry.reg" under $XDG_CONFIG_HOME (default
  // ~/.config; the working folder when neither is known); the local-machine file
  // "/etc/corvane/machine.reg", or the path in the environment variable CORVANE_MACHINE_REGISTRY.
  static RegistryStore ForThisUser();

  // Key paths are backslash-separated below the hive, such as "SOFTWARE\Corvane\Corvane Vexoro";
  // repeated, leading and trailing backslashes are ignored.
  bool KeyExists(RegistryHive hive, std::string_view keyPath) const;

  // Creates the key and its missing parents in the current-user hive.
  void CreateKey(std::string_view keyPath);

  // The value with its kind; empty when the key or the value is missing or the file unreadable.
  virtual std::optional<RegistryValue> ReadValue(RegistryHive hive, std::string_view keyPath,
                                                 std::string_view name) const;

  // Stores a string value in the current-user hive, creating the key when needed. A line break or
  // NUL, which the file's lines cannot carry, is refused with RegistryWriteError.
  virtual void WriteString(std::string_view keyPath, std::string_view name, std::string_view text);

  // Stores a 32-bit number (tests use it to put values of another kind in place).
  void WriteNumber(std::string_view keyPath, std::string_view name, std::uint32_t number);

  const std::filesystem::path& currentUserFile() const { return currentUserFile_; }
  const std::filesystem::path& localMachineFile() const { return localMachineFile_; }

 private:
  std::filesystem::path currentUserFile_;
  std::filesystem::path localMachineFile_;
};

}  // namespace corvane::platform
