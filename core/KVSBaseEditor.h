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
    // The editor's rectangle in unscaled editor units (left, top, right, bottom), the preset bar
    // not included: the editor view sizes its window and its plug-in area from it.
    virtual void getRect(double* left, double* top, double* right, double* bottom) = 0;
};
