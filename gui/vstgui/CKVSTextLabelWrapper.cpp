/*
 * Builds the label over its widget's rectangle and passes no listener or tag to the shared
 * wrapper.
 */
#include "gui/vstgui/CKVSTextLabelWrapper.h"

#include "gui/engine/KVSBaseControl.h"
#include "gui/vstgui/KVSToolkitConversions.h"

namespace Korvalis {

CKVSTextLabelWrapper::CKVSTextLabelWrapper(KVSBaseControl* widget)
    : CKVSTextViewWrapper(widget, toCRect(widget->getRect())) {}

} // namespace Korvalis
