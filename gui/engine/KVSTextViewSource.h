#pragma once
// What the text views (kind 10 label, kind 11 text edit) read from their widget when they are
// built, and where a text edit view hands a confirmed entry back. A widget of kind 10 or 11
// derives from it besides KVSBaseControl; the view factory finds it with dynamic_cast.
#include "gui/engine/KVSEngineTypes.h"

class KVSFont;

class KVSTextViewSource {
public:
    virtual ~KVSTextViewSource() {}
    virtual const char* getText() = 0;
    virtual void setText(const char* text) = 0;
    virtual KVSColour getFontColour() = 0;
    virtual KVSFont* getFont() = 0;
    virtual int getAlignment() = 0;
    virtual KVSPoint getTextInset() = 0;
    virtual int getStyle() = 0;
};
