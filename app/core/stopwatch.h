#pragma once
// A stopwatch that counts in units of 100 ns, as the capture run's clocks do. It reads the steady
// clock unless it is given another, so that a test can step time instead of sleeping.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace corvane {

// A monotonic time in units of 100 ns from an arbitrary origin.
using TickClock = std::function<std::int64_t()>;

inline std::int64_t SteadyClockTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Stopwatch {
 public:
  Stopwatch() = default;
  explicit Stopwatch(TickClock clock) : clock_(std::move(clock)) {}

  // Elapsed time in units of 100 ns: the running interval plus what earlier runs accumulated.
  std::int64_t ElapsedTicks() const { return running_ ? accumulated_ + (clock_() - startedAt_) : accumulated_; }
  bool IsRunning() const { return running_; }

  void Start() {
    if (running_) return;
    startedAt_ = clock_();
    running_ = true;
  }
  void Stop() {
    if (!running_) return;
    accumulated_ += clock_() - startedAt_;
    running_ = false;
  }
  // Clears the elapsed time and starts again.
  void Restart() {
    accumulated_ = 0;
    running_ = false;
    Start();
  }

 private:
  TickClock clock_ = SteadyClockTicks;
  std::int64_t accumulated_ = 0;
  std::int64_t startedAt_ = 0;
  bool running_ = false;
};

}  // namespace corvane
