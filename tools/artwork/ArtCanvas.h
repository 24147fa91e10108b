#pragma once
// A cairo image surface drawn in editor units: every image is stored at twice the editor's
// resolution, so one unit is two pixels. Also the fonts and the drawing helpers all artwork shares.
#include <cairo.h>
#include <string>

namespace ostrel::artwork {

constexpr double kPixelsPerUnit = 2.0;

struct Rgb {
    double r, g, b;
};

// 0..255 components, as the colour tables of the editor write them.
constexpr Rgb rgb(int r, int g, int b) {
    return Rgb{r / 255.0, g / 255.0, b / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);

enum class Face {
    Regular,
    Bold
};
enum class Align {
    Left,
    Centre,
    Right
};

class ArtCanvas {
public:
    // Size in pixels; the context is scaled so that drawing happens in units.
    ArtCanvas(int pixelWidth, int pixelHeight);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return cairoSurface; }
    int pixelWidth() const { return widthInPixels; }
    int pixelHeight() const { return heightInPixels; }

    bool save(const std::string& path, bool withAlpha, std::string* error) const;

private:
    int widthInPixels;
    int heightInPixels;
    cairo_surface_t* cairoSurface;
    cairo_t* context;
};

// Liberation Sans (the face the editor's "Arial" resolves to) through fontconfig; false when
// fontconfig offers another family, so that no run silently draws with a stand-in font.
bool loadFonts(std::string* error);
void releaseFonts();
void setFont(cairo_t* cr, Face face, double size);

// Text with extra letter spacing (tracking, in units) at baseline y; x is the left edge, the
// centre or the right edge depending on the alignment. Answers the drawn width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, Align align, double tracking = 0.0);
double textWidth(cairo_t* cr, const std::string& text, double tracking = 0.0);
// Cap height of the current font, for centring capitals vertically.
double capHeight(cairo_t* cr);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);
// Vertical linear gradient between two colours over y0..y1, set as the source.
void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alphaTop = 1.0,
                         double alphaBottom = 1.0);
// A soft shadow under a rounded rectangle: rings of fading alpha around it.
void softShadow(cairo_t* cr, double x0, double y0, double x1, double y1, double radius, double spread,
                double alpha);
// A soft glow around a circle of the given radius.
void circleGlow(cairo_t* cr, double cx, double cy, double radius, double spread, Rgb colour, double alpha);

} // namespace ostrel::artwork
