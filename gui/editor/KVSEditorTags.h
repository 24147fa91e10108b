#pragma once
// Tags of the product editor's own widgets, beside the parameter ids its parameter widgets carry.

enum KVSEditorTag : int {
    // The value boxes: PreDelay's, then the knobs' (20..30).
    kTagPreDelayBox = 19,
    kTagFirstBox = 19,
    kTagLastBox = 30,
    kTagSizeUp = 31,
    kTagSizeDown = 32,
    kTagVariationUp = 35,
    kTagVariationDown = 36,
    kTagTitle = 40,
    kTagAboutSurface = 41,
    kTagSiteLink = 42,
};
