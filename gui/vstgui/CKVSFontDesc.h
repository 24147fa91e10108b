#pragma once
// The toolkit font description behind an engine font: a name, a size in editor units and the
// toolkit's style bits, counted by the toolkit (one reference at creation).
#include "gui/toolkit/CFontDesc.h"

class CKVSFontDesc : public VSTGUI::CFontDesc {
public:
    CKVSFontDesc(const char* name, VSTGUI::CCoord size, std::int32_t style)
        : CFontDesc(name ? name : "", size, style) {}
};
