/*
 * Answers a millisecond tick count and the local time from the system clocks, unless a test has
 * installed a hook through the setters. Each hook lives in a function-local static, made on first
 * use and shared by the getter and its setter.
 */
#include "platform/Clock.h"

#include <time.h>

#include <utility>

namespace ostrel::platform {
namespace {
TickClockHook& tickHook() {
    static TickClockHook hook;
    return hook;
}
LocalTimeHook& timeHook() {
    static LocalTimeHook hook;
    return hook;
}
} // namespace

std::uint32_t tickCountMs() {
    if (auto& hook = tickHook())
        return hook();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Computed in 64 bits, then cut to the low 32: the count wraps to 0 after 2^32 ms, about 49.7
    // days.
    const std::uint64_t ms =
        static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

bool localTimeNow(std::tm& out) {
    if (auto& hook = timeHook())
        return hook(out);
    const std::time_t now = std::time(nullptr);
    std::tm result{};
    // `out` is assigned only after both calls succeed, so a failure leaves it as it was.
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &result))
        return false;
    out = result;
    return true;
}

std::size_t formatLocalTime(const char* format, char* out, std::size_t size) {
    if (!out || size == 0)
        return 0;
    out[0] = '\0';
    std::tm now{};
    if (!format || !localTimeNow(now))
        return 0;
    const std::size_t n = std::strftime(out, size, format, &now);
    // strftime answers 0 when the text does not fit, and the buffer's contents are then
    // unspecified; this resets them to an empty text.
    if (n == 0)
        out[0] = '\0';
    return n;
}

TickClockHook setTickClockHook(TickClockHook hook) {
    return std::exchange(tickHook(), std::move(hook));
}

LocalTimeHook setLocalTimeHook(LocalTimeHook hook) {
    return std::exchange(timeHook(), std::move(hook));
}

} // namespace ostrel::platform
