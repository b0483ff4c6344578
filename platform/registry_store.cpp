#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/registry_document.h"

namespace corvane::platform {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error = errno) {
  throw RegistryWriteError(what + " " + path.string() + ": " + std::strerror(error));
}

std::string_view RootName(RegistryHive hive) {
  return hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string FullKeyPath(RegistryHive hive, std::string_view keyPath) {
  std::string path(RootName(hive));
  const std::string below = NormalizeKeyPath(keyPath);
  if (!below.empty()) path += "\\" + below;
  return path;
}

// The file's text; empty when it does not exist. Any other failure is raised.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot open", path);
  }
  std::string text;
  char buffer[8192];
  while (true) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return text;
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read", path);
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

RegistryDocument ReadDocument(const std::filesystem::path& path) {
  return RegistryDocument::Parse(ReadWholeFile(path).value_or(""));
}

// Reads the file again under the lock, lets the change act on it and writes it back when changed.
void Modify(const std::filesystem::path& path, const std::function<bool(RegistryDocument&)>& change) {
  std::error_code error;
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) Fail("cannot create the folder of", path, error.value());

  const std::filesystem::path lockPath = path.string() + ".lock";
  FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) Fail("cannot open", lockPath);
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) Fail("cannot lock", lockPath);
  }

  // A file that exists but cannot be read is not replaced: that would lose what it holds.
  RegistryDocument document = ReadDocument(path);
  if (!change(document)) return;
  try {
    ReplaceFile(path, document.Serialize());
  } catch (const FileReplaceError& error) {
    throw RegistryWriteError(error.what());
  }
}

void RefuseUnwritable(std::string_view text) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw RegistryWriteError("a registry line cannot hold a line break or NUL");
  }
}

}  // namespace

RegistryStore::RegistryStore(std::filesystem::path currentUserFile, std::filesystem::path localMachineFile)
    : currentUserFile_(std::move(currentUserFile)), localMachineFile_(std::move(localMachineFile)) {}

RegistryStore RegistryStore::ForThisUser() {
  const char* machineFile = std::getenv("CORVANE_MACHINE_REGISTRY");
  return RegistryStore(UserConfigurationFolder() / "Corvane" / "registry.reg",
                       machineFile != nullptr && *machineFile != '\0' ? machineFile : "/etc/corvane/machine.reg");
}

bool RegistryStore::KeyExists(RegistryHive hive, std::string_view keyPath) const {
  try {
    const auto& file = hive == RegistryHive::CurrentUser ? currentUserFile_ : localMachineFile_;
    return NormalizeKeyPath(keyPath).empty() || ReadDocument(file).HasKey(FullKeyPath(hive, keyPath));
  } catch (...) {
    return false;
  }
}

void RegistryStore::CreateKey(std::string_view keyPath) {
  RefuseUnwritable(keyPath);
  const std::string fullPath = FullKeyPath(RegistryHive::CurrentUser, keyPath);
  Modify(currentUserFile_, [&](RegistryDocument& document) { return document.AddKey(fullPath); });
}

std::optional<RegistryValue> RegistryStore::ReadValue(RegistryHive hive, std::string_view keyPath,
                                                      std::string_view name) const {
  try {
    const auto& file = hive == RegistryHive::CurrentUser ? currentUserFile_ : localMachineFile_;
    const RegistryDocument document = ReadDocument(file);
    if (const RegistryValue* value = document.Find(FullKeyPath(hive, keyPath), name)) return *value;
  } catch (...) {
    // An unreadable file reads as missing values.
  }
  return std::nullopt;
}

void RegistryStore::WriteString(std::string_view keyPath, std::string_view name, std::string_view text) {
  RefuseUnwritable(keyPath);
  RefuseUnwritable(name);
  RefuseUnwritable(text);
  const std::string fullPath = FullKeyPath(RegistryHive::CurrentUser, keyPath);
  Modify(currentUserFile_, [&](RegistryDocument& document) {
    document.Set(fullPath, name, std::string(text));
    return true;
  });
}

void RegistryStore::WriteNumber(std::string_view keyPath, std::string_view name, std::uint32_t number) {
  RefuseUnwritable(keyPath);
  RefuseUnwritable(name);
  const std::string fullPath = FullKeyPath(RegistryHive::CurrentUser, keyPath);
  Modify(currentUserFile_, [&](RegistryDocument& document) {
    document.Set(fullPath, name, number);
    return true;
  });
}

}  // namespace corvane::platform
