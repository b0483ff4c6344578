#include "platform/paths.h"

#include <stdlib.h>

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

void SetOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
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
    SetOrUnset("HOME", c.home);
    SetOrUnset("XDG_DATA_HOME", c.xdg);
    SetOrUnset("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(LocalApplicationDataFolder(), c.expected);
    const std::string expectedConfig =
        std::string(c.expected) == "/home/a/.local/share" ? "/home/a/.config" : c.expected;
    EXPECT_EQ(UserConfigurationFolder(), expectedConfig);
  }
}

TEST(Paths, TheProgramFolderIsNamedAfterTheProgram) {
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(ProgramFolder(), "/data/Corvane Vexoro");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(ProgramFolder(), "Corvane Vexoro");
}

TEST(Paths, TheLogFileIsNamedAfterTheDay) {
  EXPECT_EQ(LogFilePath("/data/Corvane Vexoro", 2026, 3, 7), "/data/Corvane Vexoro/Logs/Corvane Vexoro20260307.txt");
}

}  // namespace
}  // namespace corvane::platform
