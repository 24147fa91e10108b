#pragma once
// A draw context that records every call as it is made, together with the drawing state at that
// moment (colours, line width, font, clip, draw mode), so tests can check drawn geometry:
//
//   RecordingDrawContext dc;
//   widget.draw(&dc);
//   ASSERT_EQ(dc.count(DrawOp::drawBitmap), 1);
//   const DrawCall& c = dc.first(DrawOp::drawBitmap);
//   EXPECT_EQ(c.offset, (KVSPoint{0, 603}));
//
// It records requests, not pixels: a rectangle with style 3 is recorded (call.drawsSomething()
// says whether a real context would paint it). The pen follows moveTo / lineTo / the second
// drawLine; lineTo records the line from the pen. The clip starts as the given rectangle
// (default -10000..10000), getClipRect answers it normalised, resetClipRect restores the start.
// getStringWidth answers characters x charWidth (settable, default 6).
#include <string>
#include <vector>

#include "gui/engine/KVSDrawContext.h"

class KVSBitmap;
class KVSFont;

namespace ostrel::test {

enum class DrawOp {
    setLineWidth,
    moveTo,
    lineTo,
    drawLine,
    drawLinePoints,
    drawRect,
    drawArc,
    drawEllipse,
    drawPoint,
    drawPolygon,
    drawBitmap,
    drawStringAt,
    drawString,
    setFont,
    clearRect,
    setFillColour,
    setFrameColour,
    setFontColour,
    setClipRect,
    resetClipRect,
    beginDraw,
    endDraw,
    setDrawMode,
};

const char* drawOpName(DrawOp op);

struct DrawCall {
    DrawOp op;
    KVSRect rect;                 // drawRect, drawArc, drawEllipse, drawBitmap (dest), drawString,
                                  // clearRect, setClipRect
    KVSPoint from, to;            // lines (lineTo: from the pen); moveTo, drawPoint, drawStringAt: to
    std::vector<KVSPoint> points; // drawPolygon
    int style = -1;               // KVSDrawStyle as passed
    int align = -1;               // drawString
    std::string text;             // strings
    KVSBitmap* bitmap = nullptr;  // drawBitmap
    KVSPoint offset;              // drawBitmap source offset
    float alpha = 0.0f;           // drawBitmap
    float startAngle = 0.0f, endAngle = 0.0f;
    double value = 0.0;      // setLineWidth
    int mode = 0;            // setDrawMode
    KVSColour colour;        // drawPoint and the colour setters
    KVSFont* font = nullptr; // setFont (identity only; may be gone since)

    // State when the call was made.
    KVSColour fillColour, frameColour, fontColour;
    double lineWidth = 1.0;
    std::string fontName; // "" without a font
    double fontSize = 0.0;
    KVSRect clip; // normalised
    int drawMode = 1;

    // Whether a real context would paint something for this call.
    bool drawsSomething() const;
};

template <class Base>
class RecordingContextBase : public Base {
public:
    explicit RecordingContextBase(const KVSRect& clip = KVSRect{-10000, -10000, 10000, 10000})
        : initialClip(clip), clip(clip) {}

    const std::vector<DrawCall>& calls() const { return recordedCalls; }
    // Calls that paint (lines, shapes, bitmaps, strings, clearRect), in order.
    std::vector<DrawCall> drawings() const;
    std::vector<DrawCall> callsOf(DrawOp op) const;
    int count(DrawOp op) const;
    // The first / last call of that kind; fails the test (and answers an empty call) when none.
    DrawCall first(DrawOp op) const;
    DrawCall last(DrawOp op) const;
    void clear() { recordedCalls.clear(); }

    KVSPoint pen() const { return penPosition; }
    KVSColour fillColour() const { return fill; }
    KVSColour frameColour() const { return frame; }
    KVSColour fontColour() const { return currentFontColour; }
    double lineWidth() const { return currentLineWidth; }
    int drawMode() const { return currentDrawMode; }
    double charWidth = 6.0;

    void setLineWidth(double width) override;
    void moveTo(const KVSPoint& point) override;
    void lineTo(const KVSPoint& point) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawLine(const KVSPoint& from, const KVSPoint& to) override;
    void drawRect(const KVSRect& rect, KVSDrawStyle style) override;
    void drawArc(const KVSRect& rect, float startAngle, float endAngle, KVSDrawStyle style) override;
    void drawEllipse(const KVSRect& rect, KVSDrawStyle style) override;
    void drawPoint(const KVSPoint& point, KVSColour colour) override;
    void drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style) override;
    void drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset,
                    float alpha) override;
    void drawStringAt(const char* text, const KVSPoint& point) override;
    void drawString(const char* text, const KVSRect& rect, KVSTextAlign align) override;
    void setFont(KVSFont* font) override;
    void clearRect(const KVSRect& rect) override;
    void setFillColour(KVSColour colour) override;
    void setFrameColour(KVSColour colour) override;
    void setFontColour(KVSColour colour) override;
    void setClipRect(const KVSRect& rect) override;
    void getClipRect(KVSRect* out) override;
    void resetClipRect() override;
    void beginDraw() override;
    void endDraw() override;
    void setDrawMode(int mode) override;
    double getStringWidth(const char* text) override;

protected:
    DrawCall& record(DrawOp op);

    std::vector<DrawCall> recordedCalls;
    KVSRect initialClip;
    KVSRect clip;
    KVSPoint penPosition;
    KVSColour fill, frame, currentFontColour;
    double currentLineWidth = 1.0;
    std::string fontName;
    double fontSize = 0.0;
    int currentDrawMode = 1;
};

class RecordingDrawContext : public RecordingContextBase<KVSDrawContext> {
public:
    using RecordingContextBase<KVSDrawContext>::RecordingContextBase;
};

// An offscreen context: records like the above (coordinates as the caller gave them, the origin
// kept apart), counted like a font. A surface smaller than 1 x 1 is "missing" (hasSurface()
// false; a real one would paint nothing) and getBitmap answers null. copyTo only counts.
class FakeOffscreenContext : public RecordingContextBase<KVSOffscreenContext> {
public:
    FakeOffscreenContext(double width, double height, double scale);
    ~FakeOffscreenContext() override;

    void remember() override { ++referenceCount; }
    void forget() override;
    void setOrigin(const KVSPoint& origin) override { surfaceOrigin = origin; }
    void copyTo(KVSDrawContext* target, const KVSRect& dest) override;
    KVSBitmap* getBitmap() override;

    bool hasSurface() const { return surfacePresent; }
    KVSPoint origin() const { return surfaceOrigin; }
    double width() const { return surfaceWidth; }
    double height() const { return surfaceHeight; }
    double scale() const { return surfaceScale; }
    int references() const { return referenceCount; }
    int copies() const { return copyCount; }
    KVSRect lastCopyDest() const { return lastCopyRect; }
    static int liveCount();

private:
    int copyCount = 0;
    KVSRect lastCopyRect;
    double surfaceWidth, surfaceHeight, surfaceScale;
    bool surfacePresent;
    KVSPoint surfaceOrigin;
    int referenceCount = 1;
};

extern template class RecordingContextBase<KVSDrawContext>;
extern template class RecordingContextBase<KVSOffscreenContext>;

} // namespace ostrel::test
