#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// What a control reports to its listener (the editor view) and to listeners registered on it.
#include <cstdint>

namespace VSTGUI {

class CControl;

class IControlListener {
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual std::int32_t controlModifierClicked(CControl*, std::int32_t) { return 0; }
    virtual void controlBeginEdit(CControl*) {}
    virtual void controlEndEdit(CControl*) {}
    virtual void controlTagWillChange(CControl*) {}
    virtual void controlTagDidChange(CControl*) {}
};

} // namespace VSTGUI
