/*
 * Logs every begin, change and end notice in arrival order and answers queries over that log. Only
 * a value change is forwarded to onValueChanged, and that happens after it is logged, so a
 * callback that reads events already sees the change.
 */
#include "FakeControlListener.h"

#include <gtest/gtest.h>

namespace ostrel::test {

void FakeControlListener::beginEdit(int tag) {
    events.push_back(ListenerEvent{ListenerEvent::beginEdit, tag, 0.0, false});
}

void FakeControlListener::valueChanged(int tag, double value, bool widgetEditing) {
    events.push_back(ListenerEvent{ListenerEvent::valueChanged, tag, value, widgetEditing});
    if (onValueChanged)
        onValueChanged(tag, value);
}

void FakeControlListener::endEdit(int tag) {
    events.push_back(ListenerEvent{ListenerEvent::endEdit, tag, 0.0, false});
}

std::vector<ListenerEvent> FakeControlListener::changes() const {
    std::vector<ListenerEvent> out;
    for (const ListenerEvent& e : events)
        if (e.type == ListenerEvent::valueChanged)
            out.push_back(e);
    return out;
}

int FakeControlListener::changeCount() const {
    return static_cast<int>(changes().size());
}

// Walks back from the newest entry. With no change logged, it records a non-fatal gtest failure
// and returns a change with tag -1, so the test can go on.
ListenerEvent FakeControlListener::lastChange() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == ListenerEvent::valueChanged)
            return *it;
    ADD_FAILURE() << "no value change was reported";
    return ListenerEvent{ListenerEvent::valueChanged, -1, 0.0, false};
}

} // namespace ostrel::test
