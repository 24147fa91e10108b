#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// One entry of an option menu: a title and flags (title entry, separator, disabled, checked).
#include "gui/toolkit/CBaseObject.h"

#include <cstdint>
#include <string>

namespace VSTGUI {

class CMenuItem : public CBaseObject {
public:
    enum Flags : std::int32_t {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 1,
        kTitle = 1 << 3,
        kSeparator = 1 << 4,
    };

    explicit CMenuItem(const std::string& title = "", std::int32_t flags = kNoFlags)
        : title(title), flags(flags) {}

    const std::string& getTitle() const { return title; }
    void setTitle(const std::string& t) { title = t; }
    std::int32_t getFlags() const { return flags; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    bool isEnabled() const { return (flags & kDisabled) == 0; }
    bool isChecked() const { return (flags & kChecked) != 0; }
    void setChecked(bool state) { flags = state ? (flags | kChecked) : (flags & ~kChecked); }
    // Title entries and separators cannot be chosen.
    bool isSelectable() const { return isEnabled() && !isTitle() && !isSeparator(); }

private:
    std::string title;
    std::int32_t flags;
};

} // namespace VSTGUI
