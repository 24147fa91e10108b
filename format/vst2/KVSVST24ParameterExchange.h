#pragma once
// The 45 parameter values of one VST 2.4 instance and the flags that carry their changes between
// the host's threads. Any thread may write; the audio thread takes the processor's changes at the
// start of a block, the user-interface thread takes the editor's and the controller side's.
// Lock-free: every value and flag is an atomic, and each "any" flag is cleared before its scan, so
// a change that arrives during a scan is taken by the next one at the latest. Output values (the
// meter) go the other way: the audio thread publishes them after each block, the editor's idle
// reads them.
#include <atomic>
#include <cmath>

class KVSVST24ParameterExchange {
public:
    static constexpr int kCount = 45;            // parameter ids 0..44
    static constexpr int kLastHostNotice = 123;  // host indices 45..123 ask for a refresh
    static constexpr int kLastLinkedNotice = 85; // linked ids 45..85 ask for a refresh

    // A host value as the product takes it: 0..1, NaN as 0.
    static float sanitise(float v) {
        if (!(v >= 0.0f))
            return 0.0f;
        return v > 1.0f ? 1.0f : v;
    }

    // A value set through the host interface (setParameter). For ids 0..44 a value that differs
    // from the held host value (NaN always differs) is stored, sanitised, and marked for the
    // processor and the editor, and for the controller side when forController is set; the result
    // tells whether it was stored. Indices 45..123 ask for a refresh; negative ones change nothing.
    bool setHostValue(int index, float value, bool forController) {
        if (index >= 0 && index < kCount) {
            if (value == hostValues[index].load())
                return false;
            const float clean = sanitise(value);
            hostValues[index].store(clean);
            values[index].store(static_cast<double>(clean));
            editorDirty[index].store(true);
            markProcessor(index);
            if (forController) {
                controllerDirty[index].store(true);
                anyControllerDirty.store(true);
            }
            return true;
        }
        if (index >= kCount && index <= kLastHostNotice)
            refreshPending.store(true);
        return false;
    }

    // A follow-up value the product controller sets while it handles a host change: it reaches the
    // processor and the editor, not the host value. Ids 45..85 ask for a refresh.
    void setLinkedValue(int id, double value) {
        if (id >= 0 && id < kCount) {
            if (value == values[id].load())
                return;
            values[id].store(value);
            editorDirty[id].store(true);
            markProcessor(id);
            return;
        }
        if (id >= kCount && id <= kLastLinkedNotice)
            refreshPending.store(true);
    }

    // A start value: the float goes to the host value, that float widened to the value.
    void setStartValue(int id, double value) {
        if (id < 0 || id >= kCount)
            return;
        const float f = static_cast<float>(value);
        hostValues[id].store(f);
        values[id].store(static_cast<double>(f));
    }

    // Forgets every pending change.
    void clearFlags() {
        for (int i = 0; i < kCount; ++i) {
            processorDirty[i].store(false);
            editorDirty[i].store(false);
            controllerDirty[i].store(false);
        }
        anyProcessorDirty.store(false);
        anyControllerDirty.store(false);
        refreshPending.store(false);
    }

    // Audio thread: apply(id, value) for every changed id, ascending.
    template <class Apply>
    void takeProcessorChanges(Apply&& apply) {
        takeChanges(anyProcessorDirty, processorDirty, values, apply);
    }

    // UI thread: the value of id when it changed since the last take.
    bool takeEditorChange(int id, double* value) {
        if (id < 0 || id >= kCount || !editorDirty[id].exchange(false))
            return false;
        *value = values[id].load();
        return true;
    }

    // UI thread: apply(id, host value) for every id the host changed, ascending.
    template <class Apply>
    void takeControllerChanges(Apply&& apply) {
        takeChanges(anyControllerDirty, controllerDirty, hostValues, apply);
    }

    bool takeRefresh() { return refreshPending.exchange(false); }

    // Audio thread, after a block: an output value the processor answered (the meter). The
    // processor clears its meter when read, so only the audio side reads it.
    void publishOutput(int id, double value) {
        if (id < 0 || id >= kCount)
            return;
        outputs[id].store(value);
        outputKnown[id].store(true);
    }

    // UI thread: the last output value published for id; false before the first.
    bool outputValue(int id, double* value) const {
        if (id < 0 || id >= kCount || !outputKnown[id].load())
            return false;
        *value = outputs[id].load();
        return true;
    }

    float hostValue(int id) const { return id >= 0 && id < kCount ? hostValues[id].load() : 0.0f; }
    double value(int id) const { return id >= 0 && id < kCount ? values[id].load() : 0.0; }

private:
    // apply(id, value) for every flagged id, ascending; the "any" flag is cleared before the scan.
    template <class Value, class Apply>
    static void takeChanges(std::atomic<bool>& any, std::atomic<bool> (&dirty)[kCount],
                            const std::atomic<Value> (&from)[kCount], Apply& apply) {
        if (!any.load(std::memory_order_relaxed))
            return;
        any.store(false);
        for (int i = 0; i < kCount; ++i)
            if (dirty[i].exchange(false))
                apply(i, from[i].load());
    }

    void markProcessor(int id) {
        processorDirty[id].store(true);
        anyProcessorDirty.store(true);
    }

    std::atomic<float> hostValues[kCount] = {};
    std::atomic<double> values[kCount] = {};
    std::atomic<bool> processorDirty[kCount] = {};
    std::atomic<bool> anyProcessorDirty{false};
    std::atomic<bool> editorDirty[kCount] = {};
    std::atomic<bool> controllerDirty[kCount] = {};
    std::atomic<bool> anyControllerDirty{false};
    std::atomic<bool> refreshPending{false};
    std::atomic<double> outputs[kCount] = {};
    std::atomic<bool> outputKnown[kCount] = {};

    static_assert(std::atomic<float>::is_always_lock_free);
    static_assert(std::atomic<double>::is_always_lock_free);
    static_assert(std::atomic<bool>::is_always_lock_free);
};
