#pragma once
// A container of widgets and sub-containers, made by KVSMasterGraphicalEngine::createViewContainer.
// The container object stays with whoever asked for it; removing it from its parent destroys
// nothing. Adding a widget the first time makes its toolkit view, which then owns the widget.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;
class KVSBitmap;
class KVSMasterGraphicalEngine;

class KVSViewContainer {
public:
    virtual ~KVSViewContainer() {}
    // The mouseable area follows; the container is marked dirty.
    virtual void setViewSize(const KVSRect& rect) = 0;
    virtual void getViewSize(KVSRect* out) = 0;
    virtual void setBackground(KVSBitmap* bitmap) = 0;
    virtual void setBackgroundImage(KVSImageId id) = 0;
    virtual void setBackgroundColour(KVSColour colour) = 0;
    virtual void setAlphaValue(float alpha) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
    virtual void setMouseableArea(const KVSRect& rect) = 0;
    virtual bool isAttached() = 0;
    // Module-wide: while on, every container marks itself dirty again after each draw.
    virtual void setRedrawAlways(bool on) = 0;
    virtual bool addViewContainer(KVSViewContainer* child) = 0;
    // Makes the widget's view on first use (by its kind), binds it and sets the widget's parent;
    // a widget that has a view gets the same view re-added. False for a null widget.
    virtual bool addControl(KVSBaseControl* widget) = 0;
    virtual bool removeViewContainer(KVSViewContainer* child) = 0;
    // Takes the view out without destroying it; the widget's parent is cleared.
    virtual bool removeControl(KVSBaseControl* widget) = 0;
    // The point is in the coordinates of the container's parent; -1 when no widget is there.
    virtual int getTagAt(const KVSPoint& point, bool deep) = 0;
    virtual bool hasViewContainer(KVSViewContainer* child, bool deep) = 0;
    virtual bool hasControl(KVSBaseControl* widget, bool deep) = 0;
    // The engine that made this container (null when there is none): how a widget reaches the
    // engine of its editor through its parent container.
    virtual KVSMasterGraphicalEngine* getEngine() = 0;
};
