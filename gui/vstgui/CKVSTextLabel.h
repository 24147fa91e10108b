#pragma once
// The toolkit label as the binding shows it: only its text (shortened when the toolkit shortened
// it), no background.
#include "gui/toolkit/CTextLabel.h"

namespace Korvalis {

class CKVSTextLabel : public VSTGUI::CTextLabel {
public:
    // No text, no background bitmap, style 0; no listener and the toolkit's default tag.
    explicit CKVSTextLabel(const VSTGUI::CRect& size);

    void draw(VSTGUI::CDrawContext* context) override;
};

} // namespace Korvalis
