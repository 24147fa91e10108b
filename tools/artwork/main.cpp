// Draws every embedded image of the editor and writes them as PNG files into resources/images/.
// The build embeds the committed PNGs; run this by hand after changing the artwork, look at the
// images, then commit them:
//
//   cmake --build <build> --target ostrel_artwork
//   <build>/tools/artwork/ostrel_artwork <repo>/resources/images [--preview <file.png>]
//
// --preview also writes the whole editor as a person sees it: the panel under a plain preset bar,
// with every control image placed at its position and showing a typical frame.
#include "tools/artwork/ArtCanvas.h"
#include "tools/artwork/ControlArt.h"
#include "tools/artwork/KnobArt.h"
#include "tools/artwork/PanelArt.h"
#include "tools/artwork/PanelLayout.h"
#include "tools/artwork/PictureArt.h"
#include "tools/artwork/Theme.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ostrel::artwork;

namespace {

// One output image: the id that keys it in the preview map, the file name, the canvas size in
// pixels, whether alpha is kept, and the routine that draws it.
struct ImageSpec {
    int id;
    const char* file;
    int pixelWidth;
    int pixelHeight;
    bool alpha;
    std::function<void(ArtCanvas&)> draw;
};

// Row captions for the two three-position selector switches, passed in this order as the switch
// frames are drawn.
const char* const kSizeRows[3] = {"LARGE", "MEDIUM", "SMALL"};
const char* const kVariationRows[3] = {"ALT 2", "ALT 1", "LEGACY"};

// Each entry's size in pixels must hold every frame the draw call produces, since the canvas is
// created at exactly this size. The preview looks up several of these ids with map::at, which
// throws if an id is absent.
std::vector<ImageSpec> imageSpecs() {
    return {
        {12100, "12100-rear-panel.png", 1098, 908, true, drawRearPanel},
        {12101, "12101-panel.png", 1098, 908, true, drawPanelBackground},
        {12104, "12104-mode-display.png", 218, 700, true,
         [](ArtCanvas& c) {
             drawModeDisplay(c, 109, 35, 10);
         }},
        {12105, "12105-size-switch.png", 122, 234, true,
         [](ArtCanvas& c) {
             drawSelectorSwitch(c, 61, 39, kSizeRows);
         }},
        {12106, "12106-variation-switch.png", 118, 234, true,
         [](ArtCanvas& c) {
             drawSelectorSwitch(c, 59, 39, kVariationRows);
         }},
        {12108, "12108-badge.png", 242, 320, true,
         [](ArtCanvas& c) {
             drawBadge(c, 121, 160);
         }},
        {12110, "12110-list-up.png", 70, 240, true,
         [](ArtCanvas& c) {
             drawArrowButton(c, 35, 30, Arrow::Up);
         }},
        {12111, "12111-list-down.png", 70, 240, true,
         [](ArtCanvas& c) {
             drawArrowButton(c, 35, 30, Arrow::Down);
         }},
        {12112, "12112-arrow-left.png", 70, 240, true,
         [](ArtCanvas& c) {
             drawArrowButton(c, 35, 30, Arrow::Left);
         }},
        {12113, "12113-arrow-right.png", 70, 240, true,
         [](ArtCanvas& c) {
             drawArrowButton(c, 35, 30, Arrow::Right);
         }},
        {12120, "12120-about-card.png", 828, 782, true, drawAboutCard},
        {12132, "12132-power.png", 128, 464, true,
         [](ArtCanvas& c) {
             drawPowerSwitch(c, 64, 116);
         }},
        {12133, "12133-meter.png", 56, 2546, true,
         [](ArtCanvas& c) {
             drawMeter(c, 28, 67, 19);
         }},
        {12171, "12171-knob-large.png", 2380, 2520, true,
         [](ArtCanvas& c) {
             drawKnobStrip(c, 70);
         }},
        {12172, "12172-selector-knob.png", 140, 1260, true,
         [](ArtCanvas& c) {
             drawSelectorStrip(c, 70, 9);
         }},
        {12177, "12177-knob-small.png", 1870, 1980, true,
         [](ArtCanvas& c) {
             drawKnobStrip(c, 55);
         }},
        {90001, "90001-designer-sign.png", 240, 240, true, drawEmblemPicture},
        {90005, "90005-designer-ripples.png", 240, 240, true, drawRipplePicture},
        {90035, "90035-designer-mosaic.png", 240, 240, false, drawMosaicPicture},
        {99990, "99990-slider-handle.png", 58, 104, true,
         [](ArtCanvas& c) {
             drawSliderHandle(c, layout::kSliderHandleWidth, layout::kSliderHandleHeight);
         }},
    };
}

// Copies one frame (source offset in units) of an image into the preview at a place in units.
void placeFrame(cairo_t* cr, const ArtCanvas& image, Box dest, double srcX, double srcY) {
    cairo_save(cr);
    cairo_rectangle(cr, dest.left, dest.top, dest.width(), dest.height());
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(image.surface());
    cairo_matrix_t m;
    // The image's pixels are half units.
    cairo_matrix_init_scale(&m, kPixelsPerUnit, kPixelsPerUnit);
    // The translation comes after the scale, so in source coordinates the copy starts at (srcX,
    // srcY) in units. That is how a caller chooses a frame out of a strip.
    cairo_matrix_translate(&m, srcX - dest.left, srcY - dest.top);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void placeKnob(cairo_t* cr, const ArtCanvas& strip, Box dest, double value) {
    // Rounds value onto the nearest frame index. The frames run down each column first: frame /
    // kKnobRows picks the column and frame % kKnobRows the row. For example, if kKnobRows were 10,
    // frame 23 would sit in column 2, row 3.
    const int frame = static_cast<int>((kKnobFrames - 1) * value + 0.5);
    const double size = dest.width();
    placeFrame(cr, strip, dest, (frame / kKnobRows) * size, (frame % kKnobRows) * size);
}

void boxText(cairo_t* cr, Box box, const char* text) {
    setFont(cr, Face::Regular, 11);
    setColour(cr, rgb(200, 200, 200));
    // The baseline is set half a cap height below the box centre, so capital letters sit
    // vertically centred in the box.
    drawText(cr, text, box.centreX(), box.centreY() + capHeight(cr) * 0.5, Align::Centre);
}

bool writePreview(const std::map<int, std::unique_ptr<ArtCanvas>>& images, const std::string& path,
                  std::string* error) {
    // The preset bar is 52 units tall. Its "Default" baseline sits at 31 units, and everything
    // after the translate below is drawn in panel coordinates.
    const double bar = 52.0;
    ArtCanvas preview(static_cast<int>(kPanelWidth * kPixelsPerUnit),
                      static_cast<int>((kPanelHeight + bar) * kPixelsPerUnit));
    cairo_t* cr = preview.cr();
    setColour(cr, theme::kBarBackground);
    cairo_paint(cr);
    setFont(cr, Face::Regular, 14);
    setColour(cr, rgb(184, 184, 184));
    drawText(cr, "Default", kPanelWidth * 0.5, 31, Align::Centre);
    cairo_translate(cr, 0, bar);
    placeFrame(cr, *images.at(12101), Box{0, 0, kPanelWidth, kPanelHeight}, 0, 0);

    // These two arrays match layout::kKnobs by index. The loop runs over kKnobs, so kKnobs must
    // not have more entries than these.
    const double knobValues[] = {0.62, 0.35, 0.3, 0.3, 0.58, 0.5, 0.62, 0.7, 0.42, 1.0, 0.5};
    const char* const knobTexts[] = {"62%",   "35%",     "30.0%",  "132Hz", "0.9dB", "800Hz",
                                     "4.3dB", "3.31kHz", "-1.5dB", "100%",  "0.0dB"};
    for (size_t i = 0; i < std::size(layout::kKnobs); ++i) {
        const layout::KnobPlace& k = layout::kKnobs[i];
        placeKnob(cr, *images.at(k.large ? 12171 : 12177), k.knob, knobValues[i]);
        boxText(cr, k.box(), knobTexts[i]);
    }
    // Size medium (middle row), Variation legacy (bottom row), one list button hovered.
    placeFrame(cr, *images.at(12105), Panel::kSizeSwitch, 0, 1 * Panel::kSizeSwitch.height());
    placeFrame(cr, *images.at(12106), Panel::kVariationSwitch, 0, 2 * Panel::kVariationSwitch.height());
    placeFrame(cr, *images.at(12110), Panel::kSizeUp, 0, 0);
    // 30 units is the frame height that drawArrowButton is given, so this takes the second frame:
    // the hovered down button.
    placeFrame(cr, *images.at(12111), Panel::kSizeDown, 0, 30);
    placeFrame(cr, *images.at(12110), Panel::kVariationUp, 0, 0);
    placeFrame(cr, *images.at(12111), Panel::kVariationDown, 0, 0);
    placeFrame(cr, *images.at(12132), Panel::kPower, 0, Panel::kPower.height());
    // Frame 13 of the meter strip, counting from 0, shows a typical level.
    placeFrame(cr, *images.at(12133), Panel::kMeter, 0, 13 * Panel::kMeter.height());
    // The slider handle at a quarter of the range (63 ms).
    const Box s = Panel::kPreDelaySlider;
    // The handle travels over the slider width minus its own width. At 0.25 its left edge sits a
    // quarter of that travel from the slider's left end.
    const double handleX = s.left + (s.width() - layout::kSliderHandleWidth) * 0.25;
    placeFrame(cr, *images.at(99990),
               Box{handleX, s.top, handleX + layout::kSliderHandleWidth, s.top + layout::kSliderHandleHeight},
               0, 0);
    boxText(cr, Panel::kPreDelayBox, "63ms");
    return preview.save(path, true, error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0))) {
        std::fprintf(stderr, "usage: %s <output folder> [--preview <file.png>]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::string error;
    // Fonts must be loaded before any image is drawn, because the draw routines and boxText set
    // faces from them.
    if (!loadFonts(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::map<int, std::unique_ptr<ArtCanvas>> images;
    for (const ImageSpec& spec : imageSpecs()) {
        auto canvas = std::make_unique<ArtCanvas>(spec.pixelWidth, spec.pixelHeight);
        // Images are drawn and saved in list order, and the first failed save ends the program.
        // Files written before that failure stay in the folder.
        spec.draw(*canvas);
        const std::string path = folder + "/" + spec.file;
        if (!canvas->save(path, spec.alpha, &error)) {
            std::fprintf(stderr, "%d: %s\n", spec.id, error.c_str());
            return 1;
        }
        std::printf("%d  %s\n", spec.id, path.c_str());
        // Every canvas is kept, because the preview copies its frames from these same images
        // instead of reading the files back.
        images[spec.id] = std::move(canvas);
    }
    if (argc == 4) {
        if (!writePreview(images, argv[3], &error)) {
            std::fprintf(stderr, "preview: %s\n", error.c_str());
            return 1;
        }
        std::printf("preview  %s\n", argv[3]);
    }
    // All canvases are destroyed before releaseFonts, so no canvas outlives the fonts it was drawn
    // with.
    images.clear();
    releaseFonts();
    return 0;
}
