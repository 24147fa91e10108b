#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Drawing into a cairo image surface in view coordinates. A stack of transforms maps view
// coordinates to device pixels (the frame's zoom, then each container's origin); the clip is kept
// in device pixels and answered in the current view coordinates. Every operation is virtual, so a
// test can record what reaches the toolkit.
//
// Conventions: a filled rectangle covers [left, right) x [top, bottom); a stroked rectangle, ellipse
// or arc is drawn inside its rectangle; a line of odd whole width covers the unit row or column it is
// drawn on (a 1-unit line from (0, 5) to (10, 5) covers row 5, columns 0 to 9). Arcs take degrees,
// 0 at three o'clock, growing clockwise; a filled arc is a pie slice.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CFontDesc.h"
#include "gui/toolkit/CGraphicsTransform.h"
#include "gui/toolkit/CPoint.h"
#include "gui/toolkit/CRect.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CBitmap;

enum CDrawStyle : std::int32_t {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

enum CHoriTxtAlign : std::int32_t {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
};

enum CDrawModeFlags : std::int32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
};

struct CDrawMode {
    std::int32_t mode = kAntiAliasing;
    CDrawMode(std::int32_t m = kAntiAliasing) : mode(m) {}
    bool antiAliased() const { return (mode & kAntiAliasing) != 0; }
    bool operator==(const CDrawMode& o) const { return mode == o.mode; }
};

using PointList = std::vector<CPoint>;

class CDrawContext : public CBaseObject {
public:
    // Draws into surface (an image surface; one reference is taken). scaleFactor is the base
    // transform from view units to the surface's pixels.
    explicit CDrawContext(cairo_surface_t* surface, double scaleFactor = 1.0);
    ~CDrawContext() override;

    virtual void setLineWidth(CCoord width);
    CCoord getLineWidth() const { return state.lineWidth; }
    virtual void setDrawMode(CDrawMode mode);
    CDrawMode getDrawMode() const { return state.drawMode; }
    virtual void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return state.frameColor; }
    virtual void setFillColor(const CColor& color);
    const CColor& getFillColor() const { return state.fillColor; }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return state.fontColor; }
    // A size above 0 or a style of 0 or more makes a copy of the font with those; null is ignored.
    virtual void setFont(const CFontDesc* font, CCoord size = 0.0, std::int32_t style = -1);
    const CFontDesc* getFont() const { return state.font.get(); }
    virtual void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return state.globalAlpha; }

    // The clip replaces the current one (bounded by the paint's region); getClipRect answers it in
    // the current view coordinates, as it was given (not normalised).
    virtual void setClipRect(const CRect& clip);
    virtual CRect& getClipRect(CRect& clip) const;
    virtual void resetClipRect();

    virtual void drawLine(const CPoint& start, const CPoint& end);
    virtual void drawPolygon(const PointList& points, CDrawStyle style = kDrawStroked);
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    virtual void drawArc(const CRect& rect, float startAngle, float endAngle,
                         CDrawStyle style = kDrawStroked);
    virtual void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    virtual void drawPoint(const CPoint& point, const CColor& color);
    // The part of the bitmap that starts at offset (units) into dest, unscaled, at alpha.
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                            float alpha = 1.f);
    // Clears to transparent.
    virtual void clearRect(const CRect& rect);
    // Text with its baseline origin at where.
    virtual void drawString(const char* utf8, const CPoint& where, bool antialias = true);
    // Text in rect, vertically centred on it, aligned left, centred or right.
    virtual void drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align = kCenterText,
                            bool antialias = true);
    // Advance width in the current font, in view units; exactly what drawString advances.
    virtual CCoord getStringWidth(const char* utf8);

    virtual void beginDraw() {}
    virtual void endDraw();

    // Colours, font, line width, mode, alpha and clip.
    void saveGlobalState();
    void restoreGlobalState();

    // Transforms compose: pushTransform(t) maps coordinates through t, then through what was current.
    void pushTransform(const CGraphicsTransform& t);
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return transforms.back(); }
    struct Transform {
        Transform(CDrawContext& c, const CGraphicsTransform& t) : context(c) { context.pushTransform(t); }
        ~Transform() { context.popTransform(); }
        CDrawContext& context;
    };

    // Group drawing for views with an alpha value: what is drawn between the two calls is composited
    // at alpha as one layer.
    virtual void beginTransparencyLayer();
    virtual void endTransparencyLayer(float alpha);

    // The device region of the current paint: every clip is bounded by it, resetClipRect returns to it.
    void setPaintBounds(const CRect& deviceRect);
    const CRect& getPaintBounds() const { return paintBounds; }
    cairo_surface_t* getSurface() const { return surface; }
    double getScaleFactor() const { return scaleFactor; }

protected:
    CDrawContext(); // for recording doubles in tests: no surface, every drawing call is dropped

private:
    struct State {
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kBlackCColor;
        SharedPointer<CFontDesc> font;
        CCoord lineWidth = 1.0;
        CDrawMode drawMode = kAntiAliasing;
        float globalAlpha = 1.f;
        CRect clip; // device pixels, as given
    };

    bool begin(); // saves cairo, applies clip, transform and antialiasing; false when nothing can show
    void end();
    void setSource(const CColor& color);
    void strokeCurrentPath();
    double lineOffset() const;
    // Baseline origin at (x, y), or vertically centred and aligned in rect when there is one.
    void drawText(const char* utf8, double x, double y, const CRect* rect, CHoriTxtAlign align,
                  bool antialias);

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    double scaleFactor = 1.0;
    CRect paintBounds;
    State state;
    std::vector<State> savedStates;
    std::vector<CGraphicsTransform> transforms;
    int layers = 0;
};

} // namespace VSTGUI
