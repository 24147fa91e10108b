#pragma once
// The view factory: the toolkit view a container makes for a widget when the widget is first
// added, chosen by the widget's kind, and how a widget's view is found again.
//
//   kinds 1..9 and 13   the generic control view (CKVSBaseControlWrapper)
//   10                  the text label (CKVSTextLabelWrapper)
//   11                  the text edit (CKVSTextEditWrapper)
//   12                  the option menu (CKVSOptionMenuWrapper)
//   any other kind      no view: the widget stays without one
//
// The text views take their text, colours, font, alignment (and the text edit its style) from a
// widget that is a KVSTextViewSource; the option menu takes the widget's bitmap as its background.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;

namespace VSTGUI {
class CView;
}

namespace Korvalis {

class CKVSViewContainerWrapper;

// Makes the widget's view, binds it (the view owns the widget from then on) and appends it at the
// end of the container, so that it is drawn over the widgets added before it and hit before
// them. Null when the kind gets no view (or the container has no toolkit container).
VSTGUI::CView* createControl(CKVSViewContainerWrapper* container, KVSBaseControl* widget);

// Whether a kind has a view of this binding.
bool kindHasView(int kind);

// The toolkit view bound to the widget; null when it has none (or a kind outside 1..13).
VSTGUI::CView* toolkitViewOf(KVSBaseControl* widget);

} // namespace Korvalis
