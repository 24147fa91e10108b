#pragma once
// Tick clock and local time. Our own layer: only what the product uses (a millisecond tick count
// that wraps like a 32-bit counter, for telling quick successive edits apart; the local wall-clock
// time, for naming things). Each can be replaced by a hook in tests.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>

namespace ostrel::platform {

using TickClockHook = std::function<std::uint32_t()>;
using LocalTimeHook = std::function<bool(std::tm& out)>;

// Milliseconds of a monotonic clock, modulo 2^32; compare ticks by unsigned difference.
std::uint32_t tickCountMs();
// The current local time; false (and `out` unchanged) when it cannot be had.
bool localTimeNow(std::tm& out);
// strftime of the current local time into out (size bytes with the terminator). Answers the
// length written; 0 and an empty text when the time is unknown or the text does not fit.
std::size_t formatLocalTime(const char* format, char* out, std::size_t size);

// An empty hook restores the default. Both return the hook they replaced.
TickClockHook setTickClockHook(TickClockHook hook);
LocalTimeHook setLocalTimeHook(LocalTimeHook hook);

} // namespace ostrel::platform
