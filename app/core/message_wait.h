#pragma once
// The message wait: the program waits while still processing pending window events.

#include <functional>

namespace corvane {

// Processes every pending event of the user interface once; empty where there is none.
using ProcessPendingEvents = std::function<void()>;

// With the flag clear returns at once; with it set, sleeps 1 ms and then processes pending events,
// again and again until the given milliseconds have passed. The flag is a value the caller
// computed once.
void DelayWhile(bool flag, int milliseconds, const ProcessPendingEvents& processPendingEvents);

}  // namespace corvane
