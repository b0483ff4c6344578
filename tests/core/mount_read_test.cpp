#include "app/core/mount_read.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/required_libraries.h"
#include "tests/core/settings_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"

namespace corvane::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Stand-in mount readers: small scripts in a scratch folder. Before a run the store holds what a
// reader that succeeds would have written there; only a read that succeeds may take it.
class MountRead : public SettingsStepsTest {
 protected:
  MountRead() {
    store_.Set(SettingsKey::Application, "Latitude", "-33.875");
    store_.Set(SettingsKey::Application, "Longitude", "151.25");
    store_.Set(SettingsKey::Application, "Temperature", "293.15");
    store_.Set(SettingsKey::Application, "BarometricPressure", "99000");
    state_->latitude = 47.25;
    state_->longitude = 8.5;
    state_->temperature = 283.15;
    state_->barometricPressure = 101325;
  }

  // Long enough for a stand-in reader to end within the wait.
  MountReader Reader(const std::string& script, int waitMilliseconds = 500) {
    const std::filesystem::path program = folder_.path() / "CorvaneModule03";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return MountReader{program, "libstdc++.so.6", waitMilliseconds};
  }

  MountReadOutcome Read(const MountReader& reader) {
    return ReadSiteFromMount(*state_, context_, reader, [this] { ++eventRounds_; });
  }

  void ExpectSiteUnchanged() {
    EXPECT_EQ(state_->latitude, 47.25);
    EXPECT_EQ(state_->longitude, 8.5);
    EXPECT_EQ(state_->temperature, 283.15);
    EXPECT_EQ(state_->barometricPressure, 101325);
  }

  const TemporaryFolder folder_;
  int eventRounds_ = 0;
};

TEST_F(MountRead, AReaderThatEndsWithZeroGivesTheStoredSiteAndItsTargets) {
  // The reader is still running as the wait begins (a reader that has already ended would cut it
  // short), so the wait runs its whole length and the reader has ended with 0 by then.
  const auto started = steady_clock::now();
  EXPECT_EQ(Read(Reader("sleep 0.2\nexit 0\n")), MountReadOutcome::Succeeded);
  EXPECT_EQ(state_->latitude, -33.875);
  EXPECT_EQ(state_->longitude, 151.25);
  EXPECT_EQ(state_->temperature, 293.15);
  EXPECT_EQ(state_->barometricPressure, 99000);
  EXPECT_EQ(state_->usableStarCount[0], 0);  // the southern pole's targets
  EXPECT_GT(state_->usableStarCount[1], 0);
  EXPECT_GE(steady_clock::now() - started, milliseconds(500));
}

TEST_F(MountRead, AReaderThatFailsOrCannotStartLeavesTheSite) {
  struct Case {
    const char* name;
    MountReader reader;
  };
  const Case cases[] = {
      {"exit 1", Reader("exit 1\n")},
      {"killed", Reader("kill -9 $$\n")},
      {"missing", MountReader{folder_.path() / "absent", "libstdc++.so.6", 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.reader), MountReadOutcome::Failed);
    ExpectSiteUnchanged();
  }
}

TEST_F(MountRead, AReaderStillRunningAfterTheWaitFailsAndIsLeftRunning) {
  const std::filesystem::path pidFile = folder_.path() / "pid";
  const MountReader reader = Reader("echo $$ > '" + pidFile.string() + "'\nexec sleep 30\n", 400);
  const auto started = steady_clock::now();
  EXPECT_EQ(Read(reader), MountReadOutcome::Failed);
  EXPECT_GE(steady_clock::now() - started, milliseconds(400));
  EXPECT_GT(eventRounds_, 100);  // the window kept processing its events meanwhile
  ExpectSiteUnchanged();

  const pid_t pid = std::stoi(FileText(pidFile));
  EXPECT_EQ(::kill(pid, 0), 0) << "the reader was stopped";
  ::kill(pid, SIGKILL);
}

TEST_F(MountRead, AMissingClientLibraryStartsNothing) {
  const std::filesystem::path started = folder_.path() / "started";
  MountReader reader = Reader("touch '" + started.string() + "'\nexit 0\n");
  reader.clientLibrarySoname = "libcorvane-absent-indiclient.so.1";
  EXPECT_EQ(Read(reader), MountReadOutcome::ClientLibraryMissing);
  EXPECT_FALSE(std::filesystem::exists(started));
  ExpectSiteUnchanged();
}

TEST(MountReaderOfThisMachine, IsTheProgramsReaderWithTheIndiClientLibraryAndTheFullWait) {
  FakeSettingsStore store;
  TemporaryLog log;
  const int language = 0;
  const ProgramContext context{log.log(), store, language, {}, "/opt/corvane/CorvaneModule03", {}};
  const MountReader reader = MountReaderOf(context);
  EXPECT_EQ(reader.program, "/opt/corvane/CorvaneModule03");
  EXPECT_TRUE(reader.clientLibrarySoname.starts_with("libindiclient.so.")) << reader.clientLibrarySoname;
  EXPECT_EQ(reader.waitMilliseconds, 30000);
  EXPECT_EQ(platform::FirstMissingLibrary({reader.clientLibrarySoname}), "");
}

}  // namespace
}  // namespace corvane::testing
