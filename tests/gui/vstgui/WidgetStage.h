#pragma once
// A stage for the engine's widgets drawn by the real toolkit: a headless frame at zoom 2 (the
// images' pixels land one to one on the window's), a container with an opaque background, and a
// check that a window area shows exactly a given part of an image.
#include <memory>

#include "BindingTestSupport.h"
#include "gui/engine/KVSBitmap.h"

namespace ostrel::test {

class WidgetStage {
public:
    static constexpr double kZoom = 2.0;
    static constexpr KVSColour kBackground{30, 30, 30, 255};

    WidgetStage(double width, double height) {
        editor.open(width, height, kZoom);
        container.reset(editor.makeShownContainer(KVSRect{0, 0, width, height}));
        container->setBackgroundColour(kBackground);
    }
    ~WidgetStage() {
        editor.close();
        container.reset();
    }

    void paint() { editor.host->paintAll(); }
    CColor pixel(double unitX, double unitY) {
        return editor.host->pixel(int(unitX * kZoom), int(unitY * kZoom));
    }

    // Window pixels of the unit rectangle that differ (by more than 2 in a channel) from the part of
    // the image at offset (units) laid over the background.
    int mismatches(const KVSRect& area, KVSBitmap* image, const KVSPoint& offset) {
        KVSBitmapPixelAcces* cursor = image->createPixelAccess();
        if (!cursor)
            return -1;
        int differing = 0;
        const int x0 = int(area.left * kZoom), y0 = int(area.top * kZoom);
        const int w = int(area.width() * kZoom), h = int(area.height() * kZoom);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!cursor->setPosition(unsigned(offset.x * kZoom + x), unsigned(offset.y * kZoom + y))) {
                    ++differing;
                    continue;
                }
                KVSColour s;
                cursor->getColour(&s); // premultiplied
                auto over = [&](int c, int bg) {
                    return c + bg * (255 - s.alpha) / 255;
                };
                const CColor expected(over(s.red, kBackground.red), over(s.green, kBackground.green),
                                      over(s.blue, kBackground.blue), 255);
                if (!colourNear(editor.host->pixel(x0 + x, y0 + y), expected))
                    ++differing;
            }
        }
        cursor->forget();
        return differing;
    }

    TestEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
};

} // namespace ostrel::test
