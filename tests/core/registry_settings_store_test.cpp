/*
 * Checks how settings are read and written through a registry store kept in files inside a
 * temporary folder. Reads turn missing values, values of another type and failures into empty
 * text, whereas a failed write reaches the caller. A write is read back, and a mismatch leads to a
 * wait during which pending events are processed; the fixture counts those calls. Two derived
 * stores replace ReadValue to force a mismatch or an exception.
 */
#include "app/core/registry_settings_store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/temporary_folder.h"

namespace corvane {
namespace {

using platform::RegistryHive;
using platform::RegistryStore;
using platform::RegistryValue;

class RegistrySettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path userFile() const { return folder_ / "registry.reg"; }

  const TemporaryFolder temporary_;
  // Initialised from temporary_, which therefore has to be declared first.
  const std::filesystem::path folder_ = temporary_.path();
  int pumps_ = 0;
  // Captures this and counts each call, so a pumps_ of zero means that no wait processed events.
  ProcessPendingEvents pump_ = [this] { ++pumps_; };
};

// Reads back something other than what was written, as a value changed behind the program's
// back would.
class StoreReadingBackOtherText : public RegistryStore {
 public:
  using RegistryStore::RegistryStore;
  // Ignores hive, key and name, so a write of any text except "other" reads back different.
  std::optional<RegistryValue> ReadValue(RegistryHive, std::string_view, std::string_view) const override {
    return RegistryValue(std::string("other"));
  }
};

class StoreFailingToRead : public RegistryStore {
 public:
  using RegistryStore::RegistryStore;
  std::optional<RegistryValue> ReadValue(RegistryHive, std::string_view, std::string_view) const override {
    throw std::runtime_error("unreadable");
  }
};

struct ReadCase {
  const char* what;
  const char* valueLine;  // in the maker-wide key; none when missing
  const char* expected;
};

TEST_F(RegistrySettingsStoreTest, OnlyAStringReadsAsItsText) {
  // Only the plain string yields text. The number, binary and expandable rows come back empty
  // instead of being converted.
  const ReadCase cases[] = {
      {"missing", nullptr, ""},
      {"empty", R"("Language"="")", ""},
      {"string", R"("Language"="1")", "1"},
      {"number", R"("Language"=dword:00000001)", ""},
      {"binary", R"("Language"=hex:31)", ""},
      {"expandable", R"("Language"=hex(2):31,00,00,00)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the store is created on it.
    std::ofstream(userFile(), std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\Corvane]\n"
        << (c.valueLine ? c.valueLine : "") << "\n";
    RegistryStore registry(userFile(), folder_ / "machine.reg");
    RegistrySettingsStore settings(registry, pump_);
    EXPECT_EQ(settings.ReadString(SettingsKey::Maker, "Language"), c.expected);
    // The value sits under the maker key, and a read of the application key must not fall back to
    // it.
    EXPECT_EQ(settings.ReadString(SettingsKey::Application, "Language"), "");
  }
}

TEST_F(RegistrySettingsStoreTest, AFailingReadGivesEmptyText) {
  StoreFailingToRead registry(userFile(), folder_ / "machine.reg");
  RegistrySettingsStore settings(registry, pump_);
  EXPECT_EQ(settings.ReadString(SettingsKey::Application, "Latitude"), "");

  // A folder in place of the file makes the real store's reading fail, without an overridden
  // method.
  std::filesystem::create_directories(folder_ / "folder.reg");
  RegistryStore unreadable(folder_ / "folder.reg", folder_ / "machine.reg");
  EXPECT_EQ(RegistrySettingsStore(unreadable, pump_).ReadString(SettingsKey::Application, "Latitude"), "");
}

TEST_F(RegistrySettingsStoreTest, AWriteThatReadsBackEqualReturnsAtOnce) {
  RegistryStore registry(userFile(), folder_ / "machine.reg");
  RegistrySettingsStore settings(registry, pump_);
  settings.WriteChecked(SettingsKey::Application, "Latitude", "51.5");
  settings.WriteChecked(SettingsKey::Maker, "Language", "1");
  EXPECT_EQ(pumps_, 0);
  // Reads through the store itself with the full key path, which pins down where each SettingsKey
  // is kept.
  EXPECT_EQ(registry.ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\Corvane\\Corvane Vexoro", "Latitude"),
            RegistryValue(std::string("51.5")));
  EXPECT_EQ(registry.ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\Corvane\\Corvane", "Language"),
            RegistryValue(std::string("1")));
}

TEST_F(RegistrySettingsStoreTest, AWriteThatReadsBackDifferentWaitsProcessingEvents) {
  StoreReadingBackOtherText registry(userFile(), folder_ / "machine.reg");
  RegistrySettingsStore settings(registry, pump_);
  const auto start = std::chrono::steady_clock::now();
  settings.WriteChecked(SettingsKey::Application, "Latitude", "51.5");
  // Only a lower bound is checked, so a slow machine cannot fail the test. The steady clock is not
  // affected by changes to the system time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_GT(pumps_, 0);
}

TEST_F(RegistrySettingsStoreTest, AFailingStoreReachesTheCaller) {
  // A folder with the user file's name stands in the way, so the write cannot create its file.
  std::filesystem::create_directories(userFile());
  RegistryStore registry(userFile(), folder_ / "machine.reg");
  RegistrySettingsStore settings(registry, pump_);
  EXPECT_THROW(settings.WriteChecked(SettingsKey::Application, "Latitude", "51.5"), platform::RegistryWriteError);
}

}  // namespace
}  // namespace corvane
