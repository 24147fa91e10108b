#pragma once
// Value types and enumerations shared by every GUI engine interface. Coordinates are unscaled
// editor units: the toolkit binding applies the zoom to the whole frame.

typedef int KVSControlTag;  // a parameter id or a preset-bar action character; -1 = none
typedef int KVSImageId;     // resource number of an embedded image
typedef int KVSButtonState; // mouse buttons and modifiers, bits below

struct KVSRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // The same rectangle with left <= right and top <= bottom.
    KVSRect normalised() const {
        return KVSRect{right < left ? right : left, bottom < top ? bottom : top, left < right ? right : left,
                       top < bottom ? bottom : top};
    }
    // Borders included.
    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const KVSRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const KVSRect& o) const { return !(*this == o); }
};

struct KVSPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const KVSPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KVSPoint& o) const { return !(*this == o); }
};

// Stored as one little-endian word, red sits in the lowest byte and alpha in the highest.
struct KVSColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 0;

    bool operator==(const KVSColour& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const KVSColour& o) const { return !(*this == o); }
};
static_assert(sizeof(KVSColour) == 4, "a colour is four bytes");

enum KVSButtonStateBits : int {
    kButtonLeft = 0x2,
    kButtonMiddle = 0x4,
    kButtonRight = 0x8,
    kModShift = 0x10,
    kModControl = 0x20,
    kModAlt = 0x40,
    kModCommand = 0x80,
    kDoubleClick = 0x400,
};
// The only bits the engine views pass on to a widget.
constexpr int kButtonStateMask = 0x7fe;
// A press with one of these resets the widget to its default value.
constexpr int kDefaultResetMask = kModAlt | kDoubleClick;

// Only kMouseHandled keeps a press captured (moved and up events follow).
enum KVSMouseResult : int {
    kMouseHandled = 1,
    kMouseNotHandled = 2,
    kMouseHandledNoMoreEvents = 3,
    kMouseMoveHandledNoMoreEvents = 4,
};

// Selects the toolkit view a container makes for a widget: 1..9 and 13 the generic control
// view, 10 the text label, 11 the text edit, 12 the option menu, anything else none.
enum KVSControlKind : int {
    kKindOnOffButton = 2,
    kKindVerticalSwitch = 3,
    kKindHorizontalSwitch = 4,
    kKindKnob = 5,
    kKindHorizontalSlider = 7,
    kKindKickButton = 8,
    kKindTextLabel = 10,
    kKindTextEdit = 11,
    kKindOptionMenu = 12,
    kKindCustom = 13,
};

// Drawing operations that take a style draw nothing for any other value.
enum KVSDrawStyle : int {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

// Any value other than left and right centres.
enum KVSTextAlign : int {
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
};

struct KVSFontDescription {
    const char* name = nullptr;
    double size = 0.0; // editor units
    int style = 0;     // 0 plain
};
