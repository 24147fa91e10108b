#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Reference counting and messages of our toolkit's objects. An object starts with one reference,
// owned by whoever created it; forget() drops one and destroys the object at zero. The counts are
// atomic, though every toolkit object lives on the user-interface thread.
#include <atomic>
#include <cstdint>

namespace VSTGUI {

class IReference {
public:
    virtual ~IReference() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
    virtual std::int32_t getNbReference() const = 0;
};

class ReferenceCounted : public virtual IReference {
public:
    ReferenceCounted() = default;
    ReferenceCounted(const ReferenceCounted&) : IReference() {} // a copy starts its own count
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }

    void remember() override { refCount.fetch_add(1, std::memory_order_relaxed); }
    void forget() override {
        if (refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            beforeDelete();
            delete this;
        }
    }
    std::int32_t getNbReference() const override { return refCount.load(std::memory_order_relaxed); }

protected:
    // Runs while the object is still whole, just before the last forget() deletes it.
    virtual void beforeDelete() {}

private:
    std::atomic<std::int32_t> refCount{1};
};

using IdStringPtr = const char*;

enum CMessageResult : std::int32_t {
    kMessageUnknown = 0,
    kMessageNotified = 1,
};

class CBaseObject : public ReferenceCounted {
public:
    // Messages are compared by address: senders pass their own constant (CVSTGUITimer::kMsgTimer).
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message) { return kMessageUnknown; }
};

} // namespace VSTGUI
