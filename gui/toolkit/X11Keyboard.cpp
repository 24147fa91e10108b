/*
 * Turns X key events into the toolkit's key codes through xkbcommon. The constructor sets up the
 * XKB extension, asks the server for keymap-change notices, reads the keymap and loads a compose
 * table for the user's locale. A press resolves the keycode to a keysym using the event's
 * modifiers and group, and feeds that keysym to the compose state. keyOfSymbol then maps the
 * keysym, or the composed text, to a virtual key or a character. translate() does the same without
 * composing. reload() replaces the keymap and its state as a pair and keeps the old pair when
 * reading fails.
 */
#include "gui/toolkit/X11Keyboard.h"

#include "gui/toolkit/TextUtf8.h"

#include <xcb/xcb.h>
// The XKB protocol header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string>

namespace VSTGUI {

namespace {

// The locale whose compose table applies, as the C library would choose it.
const char* composeLocale() {
    // The first variable that is set and not empty wins, in the order of priority the C library
    // gives them. With none set, the result is "C".
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "C";
}

struct VirtualKey {
    xkb_keysym_t symbol;
    std::uint8_t virt;
};

// Keysyms that become virtual keys rather than characters. Keypad variants map to the same virtual
// key as the main keys, ISO_Left_Tab also counts as Tab, and only keypad Enter gives VKEY_ENTER.
constexpr VirtualKey kVirtualKeys[] = {
    {XKB_KEY_BackSpace, VKEY_BACK},
    {XKB_KEY_Tab, VKEY_TAB},
    {XKB_KEY_ISO_Left_Tab, VKEY_TAB},
    {XKB_KEY_Return, VKEY_RETURN},
    {XKB_KEY_KP_Enter, VKEY_ENTER},
    {XKB_KEY_Escape, VKEY_ESCAPE},
    {XKB_KEY_Delete, VKEY_DELETE},
    {XKB_KEY_KP_Delete, VKEY_DELETE},
    {XKB_KEY_Home, VKEY_HOME},
    {XKB_KEY_KP_Home, VKEY_HOME},
    {XKB_KEY_End, VKEY_END},
    {XKB_KEY_KP_End, VKEY_END},
    {XKB_KEY_Left, VKEY_LEFT},
    {XKB_KEY_KP_Left, VKEY_LEFT},
    {XKB_KEY_Up, VKEY_UP},
    {XKB_KEY_KP_Up, VKEY_UP},
    {XKB_KEY_Right, VKEY_RIGHT},
    {XKB_KEY_KP_Right, VKEY_RIGHT},
    {XKB_KEY_Down, VKEY_DOWN},
    {XKB_KEY_KP_Down, VKEY_DOWN},
    {XKB_KEY_Page_Up, VKEY_PAGEUP},
    {XKB_KEY_KP_Page_Up, VKEY_PAGEUP},
    {XKB_KEY_Page_Down, VKEY_PAGEDOWN},
    {XKB_KEY_KP_Page_Down, VKEY_PAGEDOWN},
    {XKB_KEY_space, VKEY_SPACE},
    {XKB_KEY_KP_Space, VKEY_SPACE},
};

} // namespace

X11Keyboard::X11Keyboard(xcb_connection_t* c) : connection(c) {
    std::uint16_t major = 0, minor = 0;
    std::uint8_t errorBase = 0;
    // Without the extension nothing else is set up: keymap stays null, isValid() is false and
    // symbolOf gives NoSymbol. eventBase is filled in here for handleEvent.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &eventBase,
                                     &errorBase))
        return;
    deviceId = xkb_x11_get_core_keyboard_device_id(connection);
    context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context || deviceId < 0)
        return;
    // Told of a new keyboard or a new keymap (a layout switched with setxkbmap, a desktop's
    // layout switcher).
    constexpr std::uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    // The parts of the keymap whose change makes the server send a map notice. The same set is
    // passed as both the affected parts and the selected parts.
    constexpr std::uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                        XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                        XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                        XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    // New-keyboard notices are selected with the keycodes detail.
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    xcb_xkb_select_events_aux(connection, static_cast<xcb_xkb_device_spec_t>(deviceId), kEvents, 0, 0,
                              kMapParts, kMapParts, &details);
    reload();
    // When the user's locale has no compose table, the C locale's table is tried. With neither,
    // composeState stays null and press() types every key directly.
    composeTable = xkb_compose_table_new_from_locale(context, composeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (!composeTable)
        composeTable = xkb_compose_table_new_from_locale(context, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable)
        composeState = xkb_compose_state_new(composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

X11Keyboard::~X11Keyboard() {
    // xkbcommon's unref functions accept null, so a keyboard that was only partly set up is freed
    // the same way.
    xkb_compose_state_unref(composeState);
    xkb_compose_table_unref(composeTable);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
}

void X11Keyboard::reload() {
    if (!context || deviceId < 0)
        return;
    xkb_keymap* newKeymap =
        xkb_x11_keymap_new_from_device(context, connection, deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!newKeymap)
        return; // the keymap that was read before stays
    // The old state and keymap are released only after both new ones exist, so a failure at either
    // step leaves the previous pair in use.
    xkb_state* newState = xkb_state_new(newKeymap);
    if (!newState) {
        xkb_keymap_unref(newKeymap);
        return;
    }
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    keymap = newKeymap;
    state = newState;
}

bool X11Keyboard::handleEvent(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // All XKB events share the extension's single event code, and the high bit of response_type,
    // which marks events sent by SendEvent, is masked off.
    if (!keymap || (event->response_type & 0x7f) != eventBase)
        return false;
    // Every XKB event carries its kind in the byte after the response type.
    const auto* any = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
    if (any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || any->xkbType == XCB_XKB_MAP_NOTIFY)
        reload();
    // Any XKB event is claimed, even a kind that is ignored here.
    return true;
}

void X11Keyboard::resetCompose() {
    if (composeState)
        xkb_compose_state_reset(composeState);
}

std::uint32_t X11Keyboard::symbolOf(std::uint8_t keycode, std::uint16_t eventState) const {
    if (!state)
        return XKB_KEY_NoSymbol;
    // The event's state holds the modifiers in its low byte and the layout group in bits 13 and 14.
    xkb_state_update_mask(state, eventState & 0xff, 0, 0, 0, 0, (eventState >> 13) & 0x3);
    return xkb_state_key_get_one_sym(state, keycode);
}

std::uint8_t X11Keyboard::modifiersOf(std::uint16_t eventState) const {
    // Mod1 counts as Alt. Lock, Mod4 and the other bits are not passed on, and MODIFIER_COMMAND is
    // never set here.
    std::uint8_t modifiers = 0;
    if (eventState & XCB_MOD_MASK_SHIFT)
        modifiers |= MODIFIER_SHIFT;
    if (eventState & XCB_MOD_MASK_CONTROL)
        modifiers |= MODIFIER_CONTROL;
    if (eventState & XCB_MOD_MASK_1)
        modifiers |= MODIFIER_ALTERNATE;
    return modifiers;
}

bool X11Keyboard::keyOfSymbol(std::uint32_t symbol, std::uint8_t modifiers, VstKeyCode& key) const {
    // The key is cleared first, so a false return leaves no stale fields behind.
    key = VstKeyCode();
    key.modifier = modifiers;
    for (const auto& v : kVirtualKeys) {
        if (v.symbol == symbol) {
            key.virt = v.virt;
            // Space is both a virtual key and a character, so text fields still insert it.
            if (v.virt == VKEY_SPACE)
                key.character = ' ';
            return true;
        }
    }
    // Any other keysym counts only as a printable character. Keysyms without a Unicode value
    // (xkb_keysym_to_utf32 gives 0, as for a bare Shift), control codes below 0x20 and DEL all
    // give false.
    const std::uint32_t c = xkb_keysym_to_utf32(symbol);
    if (c < 0x20 || c == 0x7f)
        return false;
    key.character = static_cast<std::int32_t>(c);
    return true;
}

bool X11Keyboard::translate(std::uint8_t keycode, std::uint16_t eventState, VstKeyCode& key) const {
    return keyOfSymbol(symbolOf(keycode, eventState), modifiersOf(eventState), key);
}

std::vector<VstKeyCode> X11Keyboard::press(std::uint8_t keycode, std::uint16_t eventState) {
    const xkb_keysym_t symbol = symbolOf(keycode, eventState);
    // A keysym that the compose table ignores, such as a modifier, leaves any pending sequence in
    // place, and the key is typed normally below.
    if (composeState && xkb_compose_state_feed(composeState, symbol) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(composeState)) {
            case XKB_COMPOSE_COMPOSING: return {};
            // The key that breaks a sequence is swallowed together with the sequence.
            case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(composeState); return {};
            case XKB_COMPOSE_COMPOSED: {
                // The composed text and its keysym are read before the reset clears them.
                char utf8[64] = {};
                xkb_compose_state_get_utf8(composeState, utf8, sizeof utf8);
                const xkb_keysym_t composed = xkb_compose_state_get_one_sym(composeState);
                xkb_compose_state_reset(composeState);
                std::vector<VstKeyCode> keys;
                // A sequence gives a text (valid UTF-8, sometimes more than one character) or a key.
                for (std::uint32_t c : TextUtf8::codePoints(utf8)) {
                    VstKeyCode k;
                    // Control characters in the composed text are dropped, and composed characters
                    // carry no modifiers.
                    if (c >= 0x20 && c != 0x7f) {
                        k.character = static_cast<std::int32_t>(c);
                        keys.push_back(k);
                    }
                }
                VstKeyCode k;
                // The sequence's keysym is used only when its text gave no printable character,
                // for example a sequence that yields an editing key.
                if (keys.empty() && keyOfSymbol(composed, 0, k))
                    keys.push_back(k);
                return keys;
            }
            // The keysym started no sequence, so it is typed as itself, with the event's
            // modifiers.
            case XKB_COMPOSE_NOTHING: break;
        }
    }
    VstKeyCode key;
    if (!keyOfSymbol(symbol, modifiersOf(eventState), key))
        return {};
    return {key};
}

} // namespace VSTGUI
