#pragma once
// Counts what the real-time rules forbid on the thread that holds a RealtimeGuard:
// heap allocation (operator new in all its forms, and malloc/calloc/realloc outside sanitizer
// builds) and mutex locking (pthread_mutex_lock, pthread_mutex_trylock, pthread_rwlock_*lock).
// Link ostrel_test_support into the test executable; the counters are per thread, so other
// threads of the test (a UI thread, the test framework) do not disturb them. The benchmarks
// measure memory with it too (bytes()).
//
//   {
//       RealtimeGuard guard;
//       effect.processFloat(in, out, 512);
//       EXPECT_EQ(guard.allocations(), 0);
//       EXPECT_EQ(guard.locks(), 0);
//   }
#include <cstdint>

namespace ostrel::test {

class RealtimeGuard {
public:
    RealtimeGuard();
    ~RealtimeGuard();
    RealtimeGuard(const RealtimeGuard&) = delete;
    RealtimeGuard& operator=(const RealtimeGuard&) = delete;

    std::int64_t allocations() const;
    // What those allocations asked for.
    std::int64_t bytes() const;
    std::int64_t locks() const;

    // False in builds where malloc itself cannot be watched (sanitizers own it); operator new
    // and the lock functions are watched everywhere.
    static bool watchesMalloc();
};

} // namespace ostrel::test
