/*
 * Tests the life of a dark frame: taking it from a camera frame, saving it, loading it back and
 * wording the hints. The fixture gives each test its own shared state and temporary folder, and
 * the helpers read and write raw bytes so that files are judged without the functions under test.
 * Failure cases use a file size limit, a folder in place of the file and a pipe that closes early;
 * in each, the earlier data must survive.
 */
#include "app/core/dark_frame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace corvane {
namespace {

// A file that cannot be opened yields an empty vector, because the iterator of a failed stream
// equals the end iterator at once.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes have left its
  // buffer when the function returns. Existing content is truncated first.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lets no file grow beyond a few bytes while it lives, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call fails with an error that the tested code can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // The soft limit alone is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    // The handler comes back after the limit, so the default action is not active while the small
    // limit still applies.
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class DarkFrameTest : public ::testing::Test {
 protected:
  std::unique_ptr<SharedState> state = InitializeSharedState();
  TemporaryFolder folder;
  // Built from folder, so it has to be declared after it: members are initialised in declaration
  // order.
  std::filesystem::path path = folder.path() / "DarkFrame.bin";
};

TEST_F(DarkFrameTest, HotPixelsAboveThreeTimesTheMeanBecomeWhite) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint8_t, int>> runs;  // value, pixels; the rest of the frame is 0
    int threshold;
    std::vector<std::uint8_t> expected;  // of the first pixel of each run
  };
  const int third = kImagePixels / 3;
  // With a mean of 85 the threshold is 3 x 85 = 255, which no byte can exceed. In the last row the
  // single 255 lifts the mean only a tiny bit above 84, so the threshold is 3 x 84 = 252 and that
  // pixel is hot.
  const Case cases[] = {
      {"all zeros", {}, 0, {}},
      // A third at 30 makes the mean 10, so the threshold is 30: 30 stays and 31 is hot.
      {"threshold itself stays", {{30, third}, {31, 1}}, 30, {30, 255}},
      {"mean 85: nothing is hot", {{85, kImagePixels}}, 255, {85}},
      {"mean below 85", {{84, kImagePixels - 1}, {255, 1}}, 252, {84, 255}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::vector<std::uint8_t> frame(kImagePixels, 0);
    // Runs are laid end to end from pixel 0, and their pixel counts together must not exceed
    // kImagePixels.
    auto position = frame.begin();
    std::int64_t sum = 0;
    for (const auto& [value, pixels] : testCase.runs) {
      std::fill_n(position, pixels, value);
      position += pixels;
      sum += std::int64_t{value} * pixels;
    }
    EXPECT_EQ(HotPixelThreshold(sum), testCase.threshold);
    // Both flags start opposite to their expected values, so the checks show that the call itself
    // changed them.
    state->darkFrameRequested = true;
    state->darkFramePresent = false;
    TakeDarkFrame(*state, frame.data());
    EXPECT_FALSE(state->darkFrameRequested);
    EXPECT_TRUE(state->darkFramePresent);
    std::size_t start = 0;
    // start moves to the first pixel of the next run. In the second row it goes from 0 to third,
    // where the lone 31 must have become 255.
    for (std::size_t run = 0; run < testCase.expected.size(); ++run) {
      EXPECT_EQ(state->darkFrame[start], testCase.expected[run]) << "run " << run;
      start += static_cast<std::size_t>(testCase.runs[run].second);
    }
    // Without runs there is no expected pixel to look up, so the whole frame is counted instead.
    if (testCase.runs.empty()) {
      EXPECT_EQ(std::count(state->darkFrame.begin(), state->darkFrame.end(), 0), kImagePixels);
    }
  }
}

TEST_F(DarkFrameTest, TheFileHoldsExactlyTheDarkFrame) {
  WriteBytes(path, std::vector<std::uint8_t>(kImagePixels + 1, 1));  // a wrong-sized file is replaced
  std::fill(state->darkFrame.begin(), state->darkFrame.end(), 4);
  state->darkFrame[7] = 255;
  ASSERT_TRUE(WriteDarkFrameFile(*state, path));
  EXPECT_EQ(FileBytes(path), state->darkFrame);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

TEST_F(DarkFrameTest, AFailedWriteLeavesThePreviousFileWhole) {
  const std::vector<std::uint8_t> previous(kImagePixels, 3);
  WriteBytes(path, previous);
  std::fill(state->darkFrame.begin(), state->darkFrame.end(), 8);
  {
    // The 4096 bytes allowed are far fewer than one frame, so the save cannot complete. The
    // enclosing block lifts the limit before the checks that follow.
    const FileSizeLimit fullDisk(4096);
    EXPECT_FALSE(WriteDarkFrameFile(*state, path));
  }
  EXPECT_EQ(FileBytes(path), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
  // A folder that does not exist fails too.
  EXPECT_FALSE(WriteDarkFrameFile(*state, folder.path() / "missing" / "DarkFrame.bin"));
}

TEST_F(DarkFrameTest, OnlyAFileOfExactlyOneFrameLoads) {
  struct Case {
    const char* name;
    std::optional<std::size_t> fileBytes;  // empty: no file
    bool loads;
  };
  const Case cases[] = {
      {"one frame", kImagePixels, true},          {"one byte short", kImagePixels - 1, false},
      {"one byte long", kImagePixels + 1, false}, {"empty", 0, false},
      {"missing", std::nullopt, false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Removing a file that does not exist is no error here, which the first row and the row after
    // a missing file rely on.
    std::filesystem::remove(path);
    if (testCase.fileBytes) WriteBytes(path, std::vector<std::uint8_t>(*testCase.fileBytes, 6));
    // Memory holds 2 and the file holds 6, so the first and last pixel tell whether the frame was
    // replaced or left alone.
    std::fill(state->darkFrame.begin(), state->darkFrame.end(), 2);
    state->darkFramePresent = false;
    state->darkFrameLoadTried = false;
    EXPECT_EQ(LoadDarkFrame(*state, path), testCase.loads);
    // The attempt is recorded even when loading fails.
    EXPECT_TRUE(state->darkFrameLoadTried);
    EXPECT_EQ(state->darkFramePresent, testCase.loads);
    EXPECT_EQ(state->darkFrame.front(), testCase.loads ? 6 : 2);
    EXPECT_EQ(state->darkFrame.back(), testCase.loads ? 6 : 2);
  }
}

TEST_F(DarkFrameTest, AReadThatFailsOrEndsEarlyKeepsThePreviousDarkFrame) {
  std::fill(state->darkFrame.begin(), state->darkFrame.end(), 2);
  state->darkFramePresent = true;

  // Reading a folder fails at the first read.
  std::filesystem::create_directory(path);
  EXPECT_FALSE(LoadDarkFrame(*state, path));
  // The folder has to go first, because the pipe is created under the same path.
  std::filesystem::remove(path);

  // A pipe that delivers part of a frame and closes: the read ends early, after bytes came in.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own thread
  // while this one loads.
  std::thread writer([this] { WriteBytes(path, std::vector<std::uint8_t>(kImagePixels / 2, 9)); });
  EXPECT_FALSE(LoadDarkFrame(*state, path));
  // A thread that is still joinable when destroyed ends the process, so it is joined before the
  // remaining checks.
  writer.join();

  EXPECT_TRUE(state->darkFramePresent);
  // Half a frame of 9s was delivered, yet not one may show up in the stored frame.
  EXPECT_EQ(std::count(state->darkFrame.begin(), state->darkFrame.end(), 2), kImagePixels);
}

// The first argument says whether saving succeeded. The last one picks the language: 0 is English
// and 1 is Chinese.
TEST(DarkFrameHints, TakenSavedOrNotAndTheLoadFailure) {
  EXPECT_EQ(DarkFrameTakenHint(true, 0).title, "Hint");
  EXPECT_EQ(DarkFrameTakenHint(true, 0).text, "Dark frame taken, please uncover your camera.");
  EXPECT_EQ(DarkFrameTakenHint(false, 0).text,
            "Dark frame taken, but failed to save to file, the dark frame will be unavailable after the program exit. "
            "Please uncover your camera.");
  EXPECT_EQ(DarkFrameTakenHint(true, 1).title, "提示");
  EXPECT_EQ(DarkFrameTakenHint(true, 1).text, "已拍摄暗场，请将相机上的盖子移除。");
  EXPECT_EQ(DarkFrameTakenHint(false, 1).text,
            "已拍摄暗场，但无法将暗场存储到文件，暗场数据将在关闭程序后消失。请将相机上的盖子移除。");
  EXPECT_EQ(DarkFrameLoadFailedHint(0).title, "Error");
  EXPECT_EQ(DarkFrameLoadFailedHint(0).text, "Cannot read dark frame file file!");
  EXPECT_EQ(DarkFrameLoadFailedHint(1).title, "错误信息");
  EXPECT_EQ(DarkFrameLoadFailedHint(1).text, "无法从文件中读取暗场！");
}

}  // namespace
}  // namespace corvane
