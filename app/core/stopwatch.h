#pragma once
// A stopwatch on the steady clock that counts in units of 100 ns, as the capture run's clocks do.

#include <chrono>
#include <cstdint>

namespace corvane {

class Stopwatch {
 public:
  // Elapsed time in units of 100 ns: the running interval plus what earlier runs accumulated.
  std::int64_t ElapsedTicks() const {
    auto total = accumulated_;
    if (running_) total += std::chrono::steady_clock::now() - startedAt_;
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(total)
        .count();
  }
  bool IsRunning() const { return running_; }

  void Start() {
    if (running_) return;
    startedAt_ = std::chrono::steady_clock::now();
    running_ = true;
  }
  void Stop() {
    if (!running_) return;
    accumulated_ += std::chrono::steady_clock::now() - startedAt_;
    running_ = false;
  }
  // Clears the elapsed time and starts again.
  void Restart() {
    accumulated_ = {};
    running_ = false;
    Start();
  }

 private:
  std::chrono::steady_clock::duration accumulated_{};
  std::chrono::steady_clock::time_point startedAt_{};
  bool running_ = false;
};

}  // namespace corvane
