/*
 * Turns one camera frame into the dark frame held in the shared state and moves that array to and
 * from disk as raw bytes. A file written after TakeDarkFrame already holds the raised pixels, so
 * LoadDarkFrame copies the bytes back without a second threshold pass. Failed writes and loads
 * come back as false, and the hint functions word the outcome for the user.
 */
#include "app/core/dark_frame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string_view>
#include <vector>

#include "app/core/checked_arithmetic.h"
#include "platform/file_replacement.h"

namespace corvane {
namespace {

constexpr std::size_t kFileBytes = kImagePixels;

// Reads up to capacity bytes; the count read, or -1 when reading failed.
std::ptrdiff_t ReadUpTo(int descriptor, std::uint8_t* bytes, std::size_t capacity) {
  std::size_t total = 0;
  while (total < capacity) {
    // One read may return fewer bytes than asked, so the loop runs until the buffer is full, the
    // file ends (0) or an error other than EINTR occurs.
    const ssize_t count = ::read(descriptor, bytes + total, capacity - total);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    total += static_cast<std::size_t>(count);
  }
  return static_cast<std::ptrdiff_t>(total);
}

}  // namespace

int HotPixelThreshold(std::int64_t sum) {
  // A mean of 2.5 gives 7.5, floored to 7, so pixels from 8 up are raised. From a mean of 85 the
  // threshold is at least 255, which no byte exceeds.
  return FloorChecked<int>(static_cast<double>(sum) * 3.0 / static_cast<double>(kImagePixels));
}

void TakeDarkFrame(SharedState& state, const std::uint8_t* frame) {
  std::copy_n(frame, kImagePixels, state.darkFrame.begin());
  // Summed before any pixel is raised, since the added 255s would lift the mean and with it the
  // threshold.
  const std::int64_t sum = std::accumulate(state.darkFrame.begin(), state.darkFrame.end(), std::int64_t{0});
  const int threshold = HotPixelThreshold(sum);
  for (std::uint8_t& pixel : state.darkFrame) {
    if (pixel > threshold) pixel = 255;
  }
  state.darkFrameRequested = false;
  state.darkFramePresent = true;
}

bool WriteDarkFrameFile(const SharedState& state, const std::filesystem::path& path) {
  try {
    platform::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(state.darkFrame.data()), kFileBytes));
    return true;
  } catch (const platform::FileReplaceError&) {
    return false;
  }
}

bool LoadDarkFrame(SharedState& state, const std::filesystem::path& path) {
  state.darkFrameLoadTried = true;
  // Read into a scratch buffer, one byte more than a dark frame holds, so that a file of another
  // length, or a read that fails or ends early, leaves the dark frame in use untouched.
  std::vector<std::uint8_t> scratch(kFileBytes + 1);
  const platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return false;
  // The spare byte makes a longer file return kFileBytes + 1, which fails here just as a short
  // count or -1 does.
  if (ReadUpTo(file.get(), scratch.data(), scratch.size()) != static_cast<std::ptrdiff_t>(kFileBytes)) return false;
  std::copy_n(scratch.begin(), kFileBytes, state.darkFrame.begin());
  state.darkFramePresent = true;
  return true;
}

HintMessage DarkFrameTakenHint(bool saved, int language) {
  if (language == 1) {
    return {"提示", saved ? "已拍摄暗场，请将相机上的盖子移除。"
                          : "已拍摄暗场，但无法将暗场存储到文件，暗场数据将在关闭程序后消失。请将相机上的盖子移除。"};
  }
  return {"Hint", saved ? "Dark frame taken, please uncover your camera."
                        : "Dark frame taken, but failed to save to file, the dark frame will be unavailable after the "
                          "program exit. Please uncover your camera."};
}

HintMessage DarkFrameLoadFailedHint(int language) {
  if (language == 1) return {"错误信息", "无法从文件中读取暗场！"};
  return {"Error", "Cannot read dark frame file file!"};
}

}  // namespace corvane
