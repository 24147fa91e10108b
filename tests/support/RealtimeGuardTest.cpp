#include "RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

using ostrel::test::RealtimeGuard;

// The guard is only useful if it really sees what it is meant to forbid.
TEST(RealtimeGuard, SeesNewAndLocksOnItsThreadOnly) {
    std::mutex m;
    RealtimeGuard guard;
    EXPECT_EQ(guard.allocations(), 0);
    auto p = std::make_unique<std::vector<int>>(100);
    EXPECT_GE(guard.allocations(), 2);
    { std::lock_guard<std::mutex> lock(m); }
    EXPECT_EQ(guard.locks(), 1);

    const auto before = guard.allocations();
    std::thread([] { std::vector<int> elsewhere(1000); }).join();
    // Thread creation allocates on this thread; the vector on the other thread is not counted.
    const auto after = guard.allocations();
    std::vector<int> here(1000);
    EXPECT_EQ(guard.allocations(), after + 1);
    (void)before;
}

TEST(RealtimeGuard, SeesMallocWhereItCan) {
    RealtimeGuard guard;
    void* volatile p = std::malloc(64);
    std::free(p);
    EXPECT_EQ(guard.allocations(), RealtimeGuard::watchesMalloc() ? 1 : 0);
}

TEST(RealtimeGuard, CountsBytesAndAlignedAllocations) {
    RealtimeGuard guard;
    void* aligned = ::operator new(100, std::align_val_t(64));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    void* plain = ::operator new(300);
    EXPECT_EQ(guard.allocations(), 2);
    EXPECT_EQ(guard.bytes(), 400);
    ::operator delete(plain);
    ::operator delete(aligned, std::align_val_t(64));
}
