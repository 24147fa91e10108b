#pragma once
// Drawing operations handed to a widget's draw, valid during that call only; coordinates in the
// widget's own system. Operations taking a style draw nothing for a style outside 0..2.
#include "gui/engine/KVSEngineTypes.h"

class KVSBitmap;
class KVSFont;

class KVSDrawContext {
public:
    virtual ~KVSDrawContext() {}
    virtual void setLineWidth(double width) = 0;
    virtual void moveTo(const KVSPoint& point) = 0;
    // Line from the pen to the point; the pen moves there.
    virtual void lineTo(const KVSPoint& point) = 0;
    // The pen is not moved.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // The pen moves to the end point.
    virtual void drawLine(const KVSPoint& from, const KVSPoint& to) = 0;
    virtual void drawRect(const KVSRect& rect, KVSDrawStyle style) = 0;
    // Angles in degrees, convention of the toolkit.
    virtual void drawArc(const KVSRect& rect, float startAngle, float endAngle, KVSDrawStyle style) = 0;
    virtual void drawEllipse(const KVSRect& rect, KVSDrawStyle style) = 0;
    virtual void drawPoint(const KVSPoint& point, KVSColour colour) = 0;
    virtual void drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style) = 0;
    // Copies the part of the bitmap starting at sourceOffset into dest, unscaled.
    virtual void drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset,
                            float alpha) = 0;
    // Baseline origin at the point.
    virtual void drawStringAt(const char* text, const KVSPoint& point) = 0;
    // Vertically centred in the rectangle.
    virtual void drawString(const char* text, const KVSRect& rect, KVSTextAlign align) = 0;
    virtual void setFont(KVSFont* font) = 0;
    virtual void clearRect(const KVSRect& rect) = 0;
    virtual void setFillColour(KVSColour colour) = 0;
    virtual void setFrameColour(KVSColour colour) = 0;
    virtual void setFontColour(KVSColour colour) = 0;
    virtual void setClipRect(const KVSRect& rect) = 0;
    // Normalised (left <= right, top <= bottom); all zero without a context.
    virtual void getClipRect(KVSRect* out) = 0;
    virtual void resetClipRect() = 0;
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    // 0 aliased, 1 anti-aliased.
    virtual void setDrawMode(int mode) = 0;
    // 0 without a context.
    virtual double getStringWidth(const char* text) = 0;
};

// An offscreen surface, counted like a font; every coordinate is moved by the origin.
class KVSOffscreenContext : public KVSDrawContext {
public:
    virtual void remember() = 0;
    virtual void forget() = 0;
    virtual void setOrigin(const KVSPoint& origin) = 0;
    virtual void copyTo(KVSDrawContext* target, const KVSRect& dest) = 0;
    // A new bitmap over the surface's image, owned by the caller.
    virtual KVSBitmap* getBitmap() = 0;
};
