#pragma once
// The control listener of the fake views: what the editor view sees of widget edits. Every
// notice is logged in order; a value change also carries whether the widget was editing at that
// moment, so tests can check the begin / change / end order of an edit.
#include <functional>
#include <vector>

namespace ostrel::test {

struct ListenerEvent {
    enum Type {
        beginEdit,
        valueChanged,
        endEdit
    };
    Type type;
    int tag;
    double value;       // the toolkit control's value (a float, widened), as the editors see it
    bool widgetEditing; // KVSBaseControl::isEditing() at a value change (false for the others)
};

class FakeControlListener {
public:
    std::vector<ListenerEvent> events;
    // Called for each value change after it is logged (the editor view passes tag and value to
    // the preset bar and the product editor).
    std::function<void(int tag, double value)> onValueChanged;

    void beginEdit(int tag);
    void valueChanged(int tag, double value, bool widgetEditing);
    void endEdit(int tag);

    // Only the value changes, in order.
    std::vector<ListenerEvent> changes() const;
    int changeCount() const;
    // The last value change; fails the test when there is none.
    ListenerEvent lastChange() const;
    void clear() { events.clear(); }
};

} // namespace ostrel::test
