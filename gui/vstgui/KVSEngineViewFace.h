#pragma once
// The engine face of a toolkit view that is also a toolkit control. A few engine operations share
// their name and arguments with toolkit operations of another meaning (the engine's valueChanged
// reports a widget's edit, the toolkit's reports a user's; the engine's takeFocus opens editing
// with an edit gesture, the toolkit's is the frame giving the focus). One override would serve
// both, so the face passes the engine's to operations of their own name instead.
#include "gui/engine/KVSEngineView.h"

namespace Korvalis {

template <class Interface>
class KVSEngineViewFace : public Interface {
public:
    void valueChanged() final { engineValueChanged(); }

protected:
    virtual void engineValueChanged() = 0;
};

class KVSEngineTextEditFace : public KVSEngineViewFace<KVSEngineTextEdit> {
public:
    void takeFocus() final { engineTakeFocus(); }
    void setMouseEnabled(bool enabled) final { engineSetMouseEnabled(enabled); }

protected:
    virtual void engineTakeFocus() = 0;
    virtual void engineSetMouseEnabled(bool enabled) = 0;
};

using KVSEngineOptionMenuFace = KVSEngineViewFace<KVSEngineOptionMenu>;

} // namespace Korvalis
