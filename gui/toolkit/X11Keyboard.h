#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The keyboard of the X11 frame, as the user's layout types: the server's keymap read through XKB
// (xkbcommon), so every level of a key counts (AltGr too) and the layout's group; dead keys and
// Compose sequences through the compose table of the user's locale (LC_ALL, LC_CTYPE, LANG; the
// C locale's without one). The keymap is read again when the server announces a new one. Keys
// become the toolkit's key codes: a virtual key for the editing keys, the character otherwise.
#include "gui/toolkit/VstKeyCode.h"

#include <cstdint>
#include <vector>

typedef struct xcb_connection_t xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace VSTGUI {

class X11Keyboard {
public:
    explicit X11Keyboard(xcb_connection_t* connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // False without XKB on the server: then no key is translated.
    bool isValid() const { return keymap != nullptr; }
    // An XKB notice of a new keyboard or keymap (an xcb event): the keymap is read again. False for
    // any other event.
    bool handleEvent(const void* event);
    // Reads the keymap again (the core keyboard mapping changed).
    void reload();

    // A key press with the event's state (modifiers, group): the keys it types, in order. None while
    // a dead key or Compose sequence waits for its next key, and none for the key that cancels it.
    std::vector<VstKeyCode> press(std::uint8_t keycode, std::uint16_t state);
    // A key as it is without composing (a release, or a key of a menu); false for a key that is
    // neither an editing key nor a character (a modifier alone).
    bool translate(std::uint8_t keycode, std::uint16_t state, VstKeyCode& key) const;
    // Forgets a pending dead key or Compose sequence (the keyboard went elsewhere).
    void resetCompose();

private:
    std::uint32_t symbolOf(std::uint8_t keycode, std::uint16_t state) const;
    std::uint8_t modifiersOf(std::uint16_t state) const;
    bool keyOfSymbol(std::uint32_t symbol, std::uint8_t modifiers, VstKeyCode& key) const;

    xcb_connection_t* connection;
    std::int32_t deviceId = -1;
    std::uint8_t eventBase = 0;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* composeState = nullptr;
};

} // namespace VSTGUI
