#include "platform/paths.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace corvane::platform {
namespace {

std::optional<std::string> ValueOrUnset(const char* value) {
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

struct FolderCase {
  const char* home;
  const char* xdg;
  const char* expected;
};

TEST(Paths, FoldersFollowTheXdgRules) {
  const FolderCase cases[] = {
      {"/home/a", "/data", "/data"},
      {"/home/a", nullptr, "/home/a/.local/share"},
      {"/home/a", "", "/home/a/.local/share"},
      {"/home/a", "relative/data", "/home/a/.local/share"},
      {nullptr, "/data", "/data"},
      {nullptr, nullptr, ""},
      {"relative", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)") + " XDG=" + (c.xdg ? c.xdg : "(unset)"));
    const ScopedEnvironment home("HOME", ValueOrUnset(c.home));
    const ScopedEnvironment data("XDG_DATA_HOME", ValueOrUnset(c.xdg));
    const ScopedEnvironment config("XDG_CONFIG_HOME", ValueOrUnset(c.xdg));
    EXPECT_EQ(LocalApplicationDataFolder(), c.expected);
    const std::string expectedConfig =
        std::string(c.expected) == "/home/a/.local/share" ? "/home/a/.config" : c.expected;
    EXPECT_EQ(UserConfigurationFolder(), expectedConfig);
  }
}

TEST(Paths, TheProgramFolderIsNamedAfterTheProgram) {
  {
    const ScopedEnvironment data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(ProgramFolder(), "/data/Corvane Vexoro");
  }
  const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
  const ScopedEnvironment home("HOME", std::nullopt);
  EXPECT_EQ(ProgramFolder(), "Corvane Vexoro");
}

TEST(Paths, TheLogFileIsNamedAfterTheDay) {
  EXPECT_EQ(LogFilePath("/data/Corvane Vexoro", 2026, 3, 7), "/data/Corvane Vexoro/Logs/Corvane Vexoro20260307.txt");
}

}  // namespace
}  // namespace corvane::platform
