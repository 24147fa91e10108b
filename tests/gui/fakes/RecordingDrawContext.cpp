/*
 * Records every draw call of a KVSDrawContext or a KVSOffscreenContext as a DrawCall stamped with
 * the drawing state at that moment: fill, frame and font colours, line width, font, normalised
 * clip and draw mode. Each setter records itself before updating that state, so its call carries
 * the state from before it, with the new value in its own field; lineTo and the two-point drawLine
 * also move the pen. Queries filter the record: drawings keeps the operations that paint, callsOf
 * and count pick one operation, and first and last fail the test when it was never recorded.
 * FakeOffscreenContext adds a surface that exists only from one unit in each direction, a live
 * count and reference-counted destruction.
 */
#include "RecordingDrawContext.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "FakeBitmap.h"
#include "gui/engine/KVSFont.h"

namespace ostrel::test {

namespace {

// The operations that put something on the surface; setters, pen moves, clip changes and begin or
// end are state only.
bool paints(DrawOp op) {
    switch (op) {
        case DrawOp::lineTo:
        case DrawOp::drawLine:
        case DrawOp::drawLinePoints:
        case DrawOp::drawRect:
        case DrawOp::drawArc:
        case DrawOp::drawEllipse:
        case DrawOp::drawPoint:
        case DrawOp::drawPolygon:
        case DrawOp::drawBitmap:
        case DrawOp::drawStringAt:
        case DrawOp::drawString:
        case DrawOp::clearRect: return true;
        default: return false;
    }
}

// Offscreen contexts alive now, read through FakeOffscreenContext::liveCount to find leaks.
int gLiveOffscreens = 0;

// What first and last answer when no call of the operation was recorded: a failure of the test.
DrawCall missing(DrawOp op) {
    // ADD_FAILURE fails the test without stopping it, so the caller gets a default DrawCall
    // carrying only op and can go on.
    ADD_FAILURE() << "no " << drawOpName(op) << " was recorded";
    DrawCall none;
    none.op = op;
    return none;
}

} // namespace

const char* drawOpName(DrawOp op) {
    static const char* const names[] = {
        "setLineWidth", "moveTo",        "lineTo",    "drawLine",      "drawLinePoints", "drawRect",
        "drawArc",      "drawEllipse",   "drawPoint", "drawPolygon",   "drawBitmap",     "drawStringAt",
        "drawString",   "setFont",       "clearRect", "setFillColour", "setFrameColour", "setFontColour",
        "setClipRect",  "resetClipRect", "beginDraw", "endDraw",       "setDrawMode"};
    // Indexes the table by the enum's value, so the names must stay in DrawOp's order,
    // setLineWidth at 0 through setDrawMode.
    return names[static_cast<int>(op)];
}

bool DrawCall::drawsSomething() const {
    if (!paints(op))
        return false;
    switch (op) {
        case DrawOp::drawRect:
        case DrawOp::drawArc:
        // Styles 0 to 2 paint; any other value, e.g. a cast 3, is recorded but draws nothing; a
        // polygon also needs points and a bitmap draw a bitmap.
        case DrawOp::drawEllipse: return style >= 0 && style <= 2;
        case DrawOp::drawPolygon: return style >= 0 && style <= 2 && !points.empty();
        case DrawOp::drawBitmap: return bitmap != nullptr;
        default: return true;
    }
}

template <class Base>
DrawCall& RecordingContextBase<Base>::record(DrawOp op) {
    // Snapshots the current state, so each call shows what the drawing state was when it was made.
    DrawCall call;
    call.op = op;
    call.fillColour = fill;
    call.frameColour = frame;
    call.fontColour = currentFontColour;
    call.lineWidth = currentLineWidth;
    call.fontName = fontName;
    call.fontSize = fontSize;
    call.clip = clip.normalised();
    call.drawMode = currentDrawMode;
    recordedCalls.push_back(call);
    // The reference points into the vector: callers fill it in at once, before another record can
    // reallocate.
    return recordedCalls.back();
}

template <class Base>
std::vector<DrawCall> RecordingContextBase<Base>::drawings() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : recordedCalls)
        if (paints(c.op))
            out.push_back(c);
    return out;
}

template <class Base>
std::vector<DrawCall> RecordingContextBase<Base>::callsOf(DrawOp op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : recordedCalls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

template <class Base>
int RecordingContextBase<Base>::count(DrawOp op) const {
    return static_cast<int>(std::count_if(recordedCalls.begin(), recordedCalls.end(),
                                          [op](const DrawCall& c) { return c.op == op; }));
}

template <class Base>
DrawCall RecordingContextBase<Base>::first(DrawOp op) const {
    for (const DrawCall& c : recordedCalls)
        if (c.op == op)
            return c;
    // Never recorded: the test fails through missing.
    return missing(op);
}

template <class Base>
DrawCall RecordingContextBase<Base>::last(DrawOp op) const {
    for (auto it = recordedCalls.rbegin(); it != recordedCalls.rend(); ++it)
        if (it->op == op)
            return *it;
    return missing(op);
}

template <class Base>
void RecordingContextBase<Base>::setLineWidth(double width) {
    // The call holds the new width in value while its lineWidth field still shows the old one.
    record(DrawOp::setLineWidth).value = width;
    currentLineWidth = width;
}

template <class Base>
void RecordingContextBase<Base>::moveTo(const KVSPoint& point) {
    record(DrawOp::moveTo).to = point;
    penPosition = point;
}

template <class Base>
void RecordingContextBase<Base>::lineTo(const KVSPoint& point) {
    DrawCall& c = record(DrawOp::lineTo);
    c.from = penPosition;
    c.to = point;
    penPosition = point;
}

template <class Base>
void RecordingContextBase<Base>::drawLine(double x1, double y1, double x2, double y2) {
    // This overload leaves the pen alone, unlike lineTo and the two-point overload.
    DrawCall& c = record(DrawOp::drawLine);
    c.from = KVSPoint{x1, y1};
    c.to = KVSPoint{x2, y2};
}

template <class Base>
void RecordingContextBase<Base>::drawLine(const KVSPoint& from, const KVSPoint& to) {
    DrawCall& c = record(DrawOp::drawLinePoints);
    c.from = from;
    c.to = to;
    penPosition = to;
}

template <class Base>
void RecordingContextBase<Base>::drawRect(const KVSRect& rect, KVSDrawStyle style) {
    DrawCall& c = record(DrawOp::drawRect);
    c.rect = rect;
    c.style = style;
}

template <class Base>
void RecordingContextBase<Base>::drawArc(const KVSRect& rect, float startAngle, float endAngle,
                                         KVSDrawStyle style) {
    DrawCall& c = record(DrawOp::drawArc);
    c.rect = rect;
    c.startAngle = startAngle;
    c.endAngle = endAngle;
    c.style = style;
}

template <class Base>
void RecordingContextBase<Base>::drawEllipse(const KVSRect& rect, KVSDrawStyle style) {
    DrawCall& c = record(DrawOp::drawEllipse);
    c.rect = rect;
    c.style = style;
}

template <class Base>
void RecordingContextBase<Base>::drawPoint(const KVSPoint& point, KVSColour colour) {
    DrawCall& c = record(DrawOp::drawPoint);
    c.to = point;
    c.colour = colour;
}

template <class Base>
void RecordingContextBase<Base>::drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style) {
    DrawCall& c = record(DrawOp::drawPolygon);
    // Null points or a count of 0 or less record an empty list, which drawsSomething then treats
    // as drawing nothing.
    if (points && count > 0)
        c.points.assign(points, points + count);
    c.style = style;
}

template <class Base>
void RecordingContextBase<Base>::drawBitmap(KVSBitmap* bitmap, const KVSRect& dest,
                                            const KVSPoint& sourceOffset, float alpha) {
    DrawCall& c = record(DrawOp::drawBitmap);
    c.bitmap = bitmap;
    c.rect = dest;
    c.offset = sourceOffset;
    c.alpha = alpha;
}

template <class Base>
void RecordingContextBase<Base>::drawStringAt(const char* text, const KVSPoint& point) {
    DrawCall& c = record(DrawOp::drawStringAt);
    c.text = text ? text : "";
    c.to = point;
}

template <class Base>
void RecordingContextBase<Base>::drawString(const char* text, const KVSRect& rect, KVSTextAlign align) {
    DrawCall& c = record(DrawOp::drawString);
    c.text = text ? text : "";
    c.rect = rect;
    c.align = align;
}

template <class Base>
void RecordingContextBase<Base>::setFont(KVSFont* font) {
    record(DrawOp::setFont).font = font;
    // A font without a name leaves the current one, as the toolkit does.
    if (font && font->getName()) {
        fontName = font->getName();
        fontSize = font->getSize();
    }
}

template <class Base>
void RecordingContextBase<Base>::clearRect(const KVSRect& rect) {
    record(DrawOp::clearRect).rect = rect;
}

template <class Base>
void RecordingContextBase<Base>::setFillColour(KVSColour colour) {
    record(DrawOp::setFillColour).colour = colour;
    fill = colour;
}

template <class Base>
void RecordingContextBase<Base>::setFrameColour(KVSColour colour) {
    record(DrawOp::setFrameColour).colour = colour;
    frame = colour;
}

template <class Base>
void RecordingContextBase<Base>::setFontColour(KVSColour colour) {
    record(DrawOp::setFontColour).colour = colour;
    currentFontColour = colour;
}

template <class Base>
void RecordingContextBase<Base>::setClipRect(const KVSRect& rect) {
    record(DrawOp::setClipRect).rect = rect;
    clip = rect;
}

template <class Base>
void RecordingContextBase<Base>::getClipRect(KVSRect* out) {
    if (out)
        *out = clip.normalised();
}

template <class Base>
void RecordingContextBase<Base>::resetClipRect() {
    record(DrawOp::resetClipRect);
    // Back to initialClip rather than to no clip.
    clip = initialClip;
}

template <class Base>
void RecordingContextBase<Base>::beginDraw() {
    record(DrawOp::beginDraw);
}

template <class Base>
void RecordingContextBase<Base>::endDraw() {
    record(DrawOp::endDraw);
}

template <class Base>
void RecordingContextBase<Base>::setDrawMode(int mode) {
    record(DrawOp::setDrawMode).mode = mode;
    currentDrawMode = mode;
}

template <class Base>
double RecordingContextBase<Base>::getStringWidth(const char* text) {
    // Every character has the same width: a 3-character string measures 3 times charWidth, and
    // null measures 0.
    return text ? static_cast<double>(std::strlen(text)) * charWidth : 0.0;
}

// Explicit instantiations, since the member bodies live in this file: one recorder over each of
// the two context interfaces.
template class RecordingContextBase<KVSDrawContext>;
template class RecordingContextBase<KVSOffscreenContext>;

// The surface exists only when both sides are at least one unit: width 0.5 leaves it missing
// whatever the height.
FakeOffscreenContext::FakeOffscreenContext(double width, double height, double scale)
    : surfaceWidth(width), surfaceHeight(height), surfaceScale(scale),
      surfacePresent(width >= 1.0 && height >= 1.0) {
    ++gLiveOffscreens;
}

FakeOffscreenContext::~FakeOffscreenContext() {
    --gLiveOffscreens;
}

int FakeOffscreenContext::liveCount() {
    return gLiveOffscreens;
}

void FakeOffscreenContext::forget() {
    // Destroys itself when the last reference is dropped; a fresh context goes with a single
    // forget.
    if (--referenceCount == 0)
        delete this;
}

void FakeOffscreenContext::copyTo(KVSDrawContext* target, const KVSRect& dest) {
    // Without a surface or a target nothing is copied or counted.
    if (!surfacePresent || !target)
        return;
    ++copyCount;
    lastCopyRect = dest;
}

KVSBitmap* FakeOffscreenContext::getBitmap() {
    // Each call makes a new FakeBitmap of the surface size; without a surface it answers null.
    return surfacePresent ? new FakeBitmap(surfaceWidth, surfaceHeight) : nullptr;
}

} // namespace ostrel::test
