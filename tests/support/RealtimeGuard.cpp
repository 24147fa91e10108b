/*
 * Replaces the global operator new and delete family, and malloc, calloc and realloc outside
 * sanitizer builds, and wraps four pthread lock calls, so that each one bumps thread-local
 * counters while a RealtimeGuard is alive on the calling thread. Every replacement still hands the
 * real work on: to glibc's internal allocator, to the sanitizer's malloc, or to the library
 * function found after this object. A guard resets the counters when it is made, and its accessors
 * read them. The counts go on being readable until the next guard on that thread resets them.
 */
#include "RealtimeGuard.h"

#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <new>

// A sanitizer runtime owns the malloc family.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OSTREL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OSTREL_SANITIZED 1
#endif
#endif

namespace {
// Plain thread_local ints in the executable live in static TLS: reading them never allocates.
thread_local int tArmed = 0;
// These are not cleared when a guard ends; only the next guard's constructor zeroes them.
thread_local std::int64_t tAllocations = 0;
thread_local std::int64_t tBytes = 0;
thread_local std::int64_t tLocks = 0;

// Records the size that was asked for, not what the allocator hands out; nothing is counted while
// no guard is armed on this thread.
inline void noteAllocation(std::size_t bytes) {
    if (tArmed) {
        ++tAllocations;
        tBytes += static_cast<std::int64_t>(bytes);
    }
}
inline void noteLock() {
    if (tArmed)
        ++tLocks;
}

#ifndef OSTREL_SANITIZED
// Calling glibc's internal entry directly skips the replaced malloc below, so an operator new is
// counted once and not twice.
extern "C" void* __libc_malloc(std::size_t);
inline void* rawMalloc(std::size_t n) {
    return __libc_malloc(n);
}
#else
inline void* rawMalloc(std::size_t n) {
    return std::malloc(n);
}
#endif

// RTLD_NEXT finds the next definition after this object in symbol lookup order, which is the
// library's real function that these wrappers shadow.
template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

namespace ostrel::test {
// tArmed counts guards, so a nested guard's destructor leaves the outer one armed; the inner
// constructor does zero the shared counters, though.
RealtimeGuard::RealtimeGuard() {
    tAllocations = 0;
    tBytes = 0;
    tLocks = 0;
    ++tArmed;
}
RealtimeGuard::~RealtimeGuard() {
    --tArmed;
}
std::int64_t RealtimeGuard::allocations() const {
    return tAllocations;
}
std::int64_t RealtimeGuard::bytes() const {
    return tBytes;
}
std::int64_t RealtimeGuard::locks() const {
    return tLocks;
}
bool RealtimeGuard::watchesMalloc() {
#ifdef OSTREL_SANITIZED
    return false;
#else
    return true;
#endif
}
} // namespace ostrel::test

// ---- operator new: counted in every build ----
void* operator new(std::size_t size) {
    noteAllocation(size);
    // A request for 0 bytes asks for 1 so that a distinct non-null pointer comes back; it is
    // counted as 0 bytes.
    if (void* p = rawMalloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The array forms forward to the single-object forms, so each allocation is counted once.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteAllocation(size);
    return rawMalloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return ::operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, std::align_val_t align) {
    noteAllocation(size);
    // posix_memalign needs an alignment that is a multiple of sizeof(void*); on a 64-bit build
    // std::align_val_t(4) becomes 8.
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size ? size : 1) != 0)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// ---- malloc family: only where no sanitizer runtime owns them ----
#ifndef OSTREL_SANITIZED
extern "C" {
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
    noteAllocation(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    // The product is recorded, so calloc(4, 25) adds 100 bytes.
    noteAllocation(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    noteAllocation(size);
    return __libc_realloc(p, size);
}
}
#endif

// ---- locks ----
extern "C" {
int pthread_mutex_lock(pthread_mutex_t* m) {
    // The real function is looked up on the first call and then cached in the function-local
    // static.
    static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
    noteLock();
    return real(m);
}
int pthread_mutex_trylock(pthread_mutex_t* m) {
    static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
    noteLock();
    return real(m);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* l) {
    static auto real = next<int (*)(pthread_rwlock_t*)>("pthread_rwlock_rdlock");
    noteLock();
    return real(l);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* l) {
    static auto real = next<int (*)(pthread_rwlock_t*)>("pthread_rwlock_wrlock");
    noteLock();
    return real(l);
}
}
