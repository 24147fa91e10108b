#pragma once
// What the controller side of an instance needs of its open editor view: the AAX build's editor
// view implements it and is linked with KVS_AAX_ControllerWrapper::setEditor while it is open.
class KVSBaseEditor;

namespace Korvalis {

class KVSAAXEditorLink {
public:
    virtual ~KVSAAXEditorLink() {}
    // A value or notice for the view and its widgets.
    virtual void parameterChanged(int id, double value) = 0;
    // The product editor the view shows.
    virtual KVSBaseEditor* getHostedEditor() = 0;
};

} // namespace Korvalis
