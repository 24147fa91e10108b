#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// An owning pointer over a reference-counted toolkit object (remember on copy, forget on release).
#include <cstddef>
#include <utility>

namespace VSTGUI {

template <typename T>
class SharedPointer {
public:
    SharedPointer() = default;
    SharedPointer(std::nullptr_t) {}
    // Takes a new reference on p.
    explicit SharedPointer(T* p) : ptr(p) {
        if (ptr)
            ptr->remember();
    }
    SharedPointer(const SharedPointer& o) : ptr(o.ptr) {
        if (ptr)
            ptr->remember();
    }
    SharedPointer(SharedPointer&& o) noexcept : ptr(std::exchange(o.ptr, nullptr)) {}
    template <typename U>
    SharedPointer(const SharedPointer<U>& o) : ptr(o.get()) {
        if (ptr)
            ptr->remember();
    }
    ~SharedPointer() { reset(); }

    SharedPointer& operator=(const SharedPointer& o) {
        SharedPointer(o).swap(*this);
        return *this;
    }
    SharedPointer& operator=(SharedPointer&& o) noexcept {
        SharedPointer(std::move(o)).swap(*this);
        return *this;
    }
    SharedPointer& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Adopts the reference the caller holds on p (no new reference).
    static SharedPointer adopt(T* p) {
        SharedPointer s;
        s.ptr = p;
        return s;
    }

    void reset() {
        if (ptr)
            std::exchange(ptr, nullptr)->forget();
    }
    void swap(SharedPointer& o) noexcept { std::swap(ptr, o.ptr); }
    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    operator T*() const { return ptr; }

private:
    T* ptr = nullptr;
};

// A new object whose creation reference the returned pointer owns.
template <typename T, typename... Args>
SharedPointer<T> makeOwned(Args&&... args) {
    return SharedPointer<T>::adopt(new T(std::forward<Args>(args)...));
}

// Takes over a reference the caller already holds.
template <typename T>
SharedPointer<T> owned(T* p) {
    return SharedPointer<T>::adopt(p);
}

// Adds a reference.
template <typename T>
SharedPointer<T> shared(T* p) {
    return SharedPointer<T>(p);
}

} // namespace VSTGUI
