#pragma once
// The engine one editor view offers to the product editor and the preset bar.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseEditor;
class KVSBitmap;
class KVSViewContainer;

class KVSMasterGraphicalEngine {
public:
    virtual ~KVSMasterGraphicalEngine() {}
    // Resets the frame colour to the editor's default, then the bitmap becomes the background.
    virtual void setBackground(KVSBitmap* bitmap) = 0;
    virtual void setBackgroundImage(KVSImageId id) = 0;
    // Nothing while the editor is closed or for a null container.
    virtual void addViewContainer(KVSViewContainer* container) = 0;
    // Takes the container out of its parent without destroying it.
    virtual void removeViewContainer(KVSViewContainer* container) = 0;
    // A new, empty container not yet added anywhere, owned by the caller; null while closed.
    virtual KVSViewContainer* createViewContainer(const KVSRect& rect) = 0;
    virtual bool hasViewContainer(KVSViewContainer* container, bool deep) = 0;
    // Owned by the caller; null when flag is not 0.
    virtual KVSBitmap* createBitmap(KVSImageId id, int flag) = 0;
    // The last pointer position the idle saw, in the product editor's units.
    virtual void getMousePosition(KVSPoint* out) = 0;
    virtual void getMouseButtons(int* out) = 0;
    // Module-wide knob mode: 0 linear drag, any other value circular.
    virtual void setKnobMode(int mode) = 0;
    virtual void editParameterFromEditor(int tag, double value) = 0;
    // Only recorded while a resize batch is open.
    virtual void setViewRect(int width, int height) = 0;
    // End applies one setViewRect with the last recorded size, when both are above 0.
    virtual void setResizeBatch(bool begin) = 0;
    virtual void invalidateAll() = 0;
    virtual void* getUserData() = 0;
    virtual KVSBaseEditor* getEditor() = 0;
    // Offers a modifier click on a parameter widget to the host first.
    virtual bool controlMouseDown(int tag, int* buttons) = 0;
    // Opens a web address (or a document) in the user's preferred application, as the desktop's
    // "open" does; the result is not reported and nothing waits for it. Null or empty opens
    // nothing; a longer address is cut to 511 bytes without splitting a character.
    virtual void openAddress(const char* url) = 0;
};
