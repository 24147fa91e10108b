/*
 * Draws the rotary knob artwork with cairo and lays it out as film strips. drawKnob stacks four
 * layers around one centre, all sized from the radius: a tick ring, a track lit from the scale's
 * start up to the value, a body shaded from above that never turns, and a pointer. angleOf puts a
 * value in 0..1 on one 270-degree sweep, and the ticks, arc, pointer and selector dots all use it,
 * so they agree. drawKnobStrip fills a grid of frames column by column. drawSelectorStrip draws
 * one column of bodies and pointers, each frame with its own dot lit.
 */
#include "tools/artwork/KnobArt.h"

#include "tools/artwork/Theme.h"

#include <cmath>

namespace ostrel::artwork {

namespace {

constexpr double kStartAngle = 0.75 * M_PI; // cairo angle of value 0: down and to the left
constexpr double kSweep = 1.5 * M_PI;       // 270 degrees

double angleOf(double value) {
    return kStartAngle + kSweep * value;
}

void drawTicks(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k <= 10; ++k) {
        // There are eleven ticks, one at each tenth of the sweep. The three majors, at start, top
        // and end, begin further in (0.885r against 0.91r), so they are longer, and they are also
        // wider and brighter.
        const bool major = k == 0 || k == 5 || k == 10;
        const double a = angleOf(k / 10.0);
        const double r0 = r * (major ? 0.885 : 0.91);
        const double r1 = r * 0.975;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_set_line_width(cr, r * (major ? 0.05 : 0.035));
        setColour(cr, major ? theme::kLabel : theme::kScale, major ? 0.9 : 0.75);
        cairo_stroke(cr);
    }
}

void drawArc(cairo_t* cr, double cx, double cy, double r, double value) {
    const double ra = r * 0.79;
    const double width = r * 0.085;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The unlit track: a dark groove with a faint lower rim.
    cairo_arc(cr, cx, cy, ra, angleOf(0), angleOf(1));
    // The track is stroked twice on the same circle: first a darker band 0.03r wider, then the
    // well colour on top, which leaves 0.015r of dark on each side. The arc is added again because
    // cairo_stroke clears the path.
    cairo_set_line_width(cr, width + r * 0.03);
    setColour(cr, rgb(8, 9, 11), 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, ra, angleOf(0), angleOf(1));
    cairo_set_line_width(cr, width);
    setColour(cr, theme::kWell);
    cairo_stroke(cr);
    if (value <= 0.0)
        return;
    const double a0 = angleOf(0);
    const double a1 = angleOf(value);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Glow: wide, faint strokes under the lit part.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, cx, cy, ra, a0, a1);
        cairo_set_line_width(cr, width + r * 0.055 * i);
        setColour(cr, theme::kAccent, 0.07);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, ra, a0, a1);
    cairo_set_line_width(cr, width);
    setColour(cr, theme::kAccent);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, ra, a0, a1);
    cairo_set_line_width(cr, width * 0.38);
    setColour(cr, theme::kAccentHot, 0.85);
    cairo_stroke(cr);
}

// The body does not turn: light comes from above whatever the value, only the pointer moves.
void drawBody(cairo_t* cr, double cx, double cy, double r) {
    const double skirt = r * 0.64;
    const double cap = r * 0.53;
    // Drop shadow.
    cairo_pattern_t* shadow =
        cairo_pattern_create_radial(cx, cy + r * 0.06, skirt * 0.9, cx, cy + r * 0.06, skirt * 1.22);
    // The shadow is centred 0.06r below the knob and fades from 0.55 alpha at 0.9 of the skirt to
    // nothing at 1.22 of it. It is drawn after the arc, so it darkens the lower part of the
    // track's inner edge.
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_arc(cr, cx, cy + r * 0.06, skirt * 1.22, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    // Skirt: a bevelled ring lit from the top.
    cairo_arc(cr, cx, cy, skirt, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - skirt, theme::kMetalLight, cy + skirt, rgb(22, 23, 26));
    cairo_fill(cr);
    // The inner disc is 0.02r smaller, which leaves a thin ring of the outer gradient as the
    // bevel's lit edge.
    cairo_arc(cr, cx, cy, skirt - r * 0.02, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - skirt, rgb(78, 82, 90), cy + skirt, rgb(30, 32, 36));
    cairo_fill(cr);
    // Cap: darker, with a soft sheen towards the top.
    cairo_arc(cr, cx, cy, cap + r * 0.015, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - cap, rgb(24, 25, 28), cy + cap, rgb(96, 100, 108));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, cap, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - cap, rgb(66, 69, 76), cy + cap, rgb(36, 38, 43));
    cairo_fill(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_radial(cx - cap * 0.25, cy - cap * 0.55, 0, cx - cap * 0.25,
                                                         cy - cap * 0.55, cap * 1.1);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.13);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_arc(cr, cx, cy, cap, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

void drawPointer(cairo_t* cr, double cx, double cy, double r, double value) {
    const double a = angleOf(value);
    const double c = std::cos(a), s = std::sin(a);
    const double r0 = r * 0.2, r1 = r * 0.6;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A dark groove under the line keeps it readable on the light part of the skirt.
    cairo_move_to(cr, cx + r0 * c, cy + r0 * s);
    cairo_line_to(cr, cx + r1 * c, cy + r1 * s);
    cairo_set_line_width(cr, r * 0.13);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + r0 * c, cy + r0 * s);
    cairo_line_to(cr, cx + r1 * c, cy + r1 * s);
    cairo_set_line_width(cr, r * 0.07);
    setColour(cr, theme::kPointer);
    cairo_stroke(cr);
}

} // namespace

void drawKnob(cairo_t* cr, double cx, double cy, double size, double value) {
    // For example, size 64 gives r = 32: ticks from about 28.3 to 31.2, the track at 25.3, skirt
    // 20.5, cap 17.0 and a pointer from 6.4 to 19.2. Save and restore stop the caps, widths and
    // sources set by the layers from reaching the caller.
    const double r = size * 0.5;
    cairo_save(cr);
    drawTicks(cr, cx, cy, r);
    drawArc(cr, cx, cy, r, value);
    drawBody(cr, cx, cy, r);
    drawPointer(cr, cx, cy, r, value);
    cairo_restore(cr);
}

void drawKnobStrip(ArtCanvas& canvas, double frameSize) {
    for (int i = 0; i < kKnobFrames; ++i) {
        // Frames fill a column of kKnobRows before moving right. Frame 17 is the bottom of column
        // 0 and frame 18 the top of column 1. The last frame, 300, lands in column 16, row 12.
        const double x = (i / kKnobRows) * frameSize;
        const double y = (i % kKnobRows) * frameSize;
        drawKnob(canvas.cr(), x + frameSize * 0.5, y + frameSize * 0.5, frameSize,
                 i / double(kKnobFrames - 1));
    }
}

void drawSelectorStrip(ArtCanvas& canvas, double frameSize, int positions) {
    for (int i = 0; i < positions; ++i) {
        cairo_t* cr = canvas.cr();
        const double cx = frameSize * 0.5, cy = i * frameSize + frameSize * 0.5;
        const double r = frameSize * 0.5;
        cairo_save(cr);
        // Dots for every position, the chosen one lit.
        for (int k = 0; k < positions; ++k) {
            // Positions are spread evenly over the knob's sweep. With 9 positions, dot k sits at
            // k/8, so dot 4 is at the top, and the pointer below uses the same fraction. A
            // selector gets no ticks and no value arc.
            const double a = angleOf(k / double(positions - 1));
            const double rd = r * 0.86;
            cairo_arc(cr, cx + rd * std::cos(a), cy + rd * std::sin(a), r * 0.05, 0, 2 * M_PI);
            setColour(cr, k == i ? theme::kAccentHot : theme::kLabel, k == i ? 1.0 : 0.55);
            cairo_fill(cr);
        }
        drawBody(cr, cx, cy, r);
        drawPointer(cr, cx, cy, r, i / double(positions - 1));
        cairo_restore(cr);
    }
}

} // namespace ostrel::artwork
