#pragma once
// What the editor view calls on the product editor. Pure interface; slot order fixed.

class KVSBaseEditor {
public:
    virtual ~KVSBaseEditor() {}
    // Builds the widgets inside the editor view's frame; called after the frame exists.
    virtual void open() = 0;
    // Forgets every widget pointer; called before the frame closes and frees the widgets.
    virtual void close() = 0;
    virtual void parameterChanged(int id, double value) = 0;
    virtual void controlChanged(int tag, double value) = 0;
    virtual void idle(int mouseButtons) = 0;
};
