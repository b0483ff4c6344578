/*
 * Writes lines through Log into a temporary folder and reads the file back to check the stamp, the
 * line ending, appending and the handling of paths that cannot be written. Every Log here is a
 * short-lived object, so a later one on the same path has to add to the file and not replace it.
 */
#include "app/core/log.h"

#include <time.h>

#include <ctime>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_text.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

namespace corvane {
namespace {

class LogTest : public ::testing::Test {
 protected:
  const TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(LogTest, LinesAreTimeStampedEndedByCrLfAndAppendedAcrossRuns) {
  const auto file = folder_ / "Corvane Vexoro20261231.txt";
  Log(file).Write("Corvane Vexoro 2.73");
  Log(file).Write("Pôle nord 北");  // a second run of the same day
  const std::string text = FileText(file);
  // regex_match must cover the whole text, so a lost first line, an extra line or a bare line feed
  // fails.
  const std::regex lines(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} Corvane Vexoro 2\.73\r\n)"
                         R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} Pôle nord 北\r\n)");
  EXPECT_TRUE(std::regex_match(text, lines)) << text;
}

TEST_F(LogTest, TheStampIsLocalTime) {
  const auto file = folder_ / "log.txt";
  std::time_t before = 0, after = 0;
  {
    // POSIX counts zone offsets westward, so -14 means 14 hours ahead of UTC. The C library takes
    // up the new TZ at tzset.
    const ScopedEnvironment zone("TZ", "<+14>-14");
    ::tzset();
    before = std::time(nullptr);
    Log(file).Write("x");
    after = std::time(nullptr);
  }
  ::tzset();
  const std::string text = FileText(file);

  ASSERT_GE(text.size(), 13u);
  // The date fills characters 0..9 and a space follows, so the hour is at 11 and 12.
  const int hour = std::stoi(text.substr(11, 2));
  std::tm utcBefore{}, utcAfter{};
  ::gmtime_r(&before, &utcBefore);
  ::gmtime_r(&after, &utcAfter);
  // The hour may turn during the write, so the hour before or after it is accepted.
  EXPECT_TRUE(hour == (utcBefore.tm_hour + 14) % 24 || hour == (utcAfter.tm_hour + 14) % 24) << text;
}

TEST_F(LogTest, ALineThatCannotBeWrittenIsDroppedSilently) {
  std::ofstream(folder_ / "plain-file") << "x";
  // A directory, a path below a plain file and a path in an absent folder.
  const std::filesystem::path unwritable[] = {folder_, folder_ / "plain-file" / "log.txt",
                                              folder_ / "missing" / "log.txt"};
  for (const auto& file : unwritable) {
    SCOPED_TRACE(file.string());
    EXPECT_NO_THROW(Log(file).Write("lost"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
  EXPECT_NO_THROW(Log().Write("nowhere"));
}

}  // namespace
}  // namespace corvane
