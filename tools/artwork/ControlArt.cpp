/*
 * Paints the bitmap controls other than the knobs onto an ArtCanvas as vertical filmstrips. Each
 * function loops over its frames, translates down one frame height inside a save/restore pair, and
 * paints that frame's state at the same local coordinates. Two local helpers are shared: led
 * paints a lit or dark round lamp, and chevron builds an open arrow path for the caller to stroke.
 * Colours come from theme, the slider cap size from layout and segment positions from
 * MeterGeometry. Text is drawn with setFont, so loadFonts must have succeeded.
 */
#include "tools/artwork/ControlArt.h"

#include "tools/artwork/PanelArt.h"
#include "tools/artwork/PanelLayout.h"
#include "tools/artwork/Theme.h"

#include <cmath>

namespace ostrel::artwork {

namespace {

// Lit: a glow, then a disc whose hot centre (75% towards white) is offset up and left by 0.3r.
// Dark: a black ring 0.4 wider, then a dark vertical gradient down to theme::kLedOff.
void led(cairo_t* cr, double cx, double cy, double r, bool lit, Rgb colour) {
    if (lit) {
        circleGlow(cr, cx, cy, r * 0.8, r * 2.6, colour, 0.55);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
        const Rgb hot = mix(colour, rgb(255, 255, 255), 0.75);
        cairo_pattern_add_color_stop_rgb(p, 0, hot.r, hot.g, hot.b);
        cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        cairo_arc(cr, cx, cy, r + 0.4, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        setVerticalGradient(cr, cy - r, rgb(30, 32, 36), cy + r, theme::kLedOff);
        cairo_fill(cr);
    }
}

// Only builds the path. The arms span size/2 either side and the tip sits 0.3*size from the
// centre, so size 10 gives a chevron 10 wide and 6 deep.
void chevron(cairo_t* cr, double cx, double cy, double size, Arrow arrow) {
    const double h = size * 0.5;
    const double d = size * 0.3;
    switch (arrow) {
        case Arrow::Up:
            cairo_move_to(cr, cx - h, cy + d);
            cairo_line_to(cr, cx, cy - d);
            cairo_line_to(cr, cx + h, cy + d);
            break;
        case Arrow::Down:
            cairo_move_to(cr, cx - h, cy - d);
            cairo_line_to(cr, cx, cy + d);
            cairo_line_to(cr, cx + h, cy - d);
            break;
        case Arrow::Left:
            cairo_move_to(cr, cx + d, cy - h);
            cairo_line_to(cr, cx - d, cy);
            cairo_line_to(cr, cx + d, cy + h);
            break;
        case Arrow::Right:
            cairo_move_to(cr, cx - d, cy - h);
            cairo_line_to(cr, cx + d, cy);
            cairo_line_to(cr, cx - d, cy + h);
            break;
    }
}

} // namespace

void drawSelectorSwitch(ArtCanvas& canvas, double width, double height, const char* const rows[3]) {
    cairo_t* cr = canvas.cr();
    // Each frame is height units tall and split into thirds. Example: height 45 gives rows 15 high
    // centred at 7.5, 22.5 and 37.5.
    const double rowHeight = height / 3.0;
    for (int frame = 0; frame < 3; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * height);
        // Recessed window holding the three choices.
        roundedRect(cr, 0.5, 1.0, width - 0.5, height - 0.5, 3.5);
        // A faint light fill half a unit lower, with the dark window drawn over it half a unit
        // higher, leaves a thin highlight along the bottom edge.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
        roundedRect(cr, 0.5, 0.5, width - 0.5, height - 1.0, 3.5);
        setVerticalGradient(cr, 0, rgb(12, 13, 15), height, rgb(20, 21, 24));
        cairo_fill(cr);
        for (int row = 0; row < 3; ++row) {
            const bool lit = row == frame;
            const double cy = rowHeight * (row + 0.5);
            if (lit) {
                // A faint band marks the chosen row.
                roundedRect(cr, 2.5, cy - rowHeight * 0.5 + 1.2, width - 2.5, cy + rowHeight * 0.5 - 1.2, 2);
                setColour(cr, theme::kAccent, 0.13);
                cairo_fill(cr);
            }
            led(cr, 6.5, cy, 2.0, lit, theme::kAccent);
            // As large as the longest row ("MEDIUM", "LEGACY") fits beside the LED.
            setFont(cr, Face::Bold, 10);
            setColour(cr, lit ? rgb(236, 240, 245) : rgb(120, 125, 134));
            // A baseline at cy plus half the cap height centres capitals on the row. x 11.5 starts
            // the text just past the LED, which is centred at 6.5 with radius 2.
            drawText(cr, rows[row], 11.5, cy + capHeight(cr) * 0.5, Align::Left, 0.3);
        }
        cairo_restore(cr);
    }
}

void drawArrowButton(ArtCanvas& canvas, double width, double height, Arrow arrow) {
    cairo_t* cr = canvas.cr();
    for (int frame = 0; frame < 4; ++frame) {
        // Frames are normal, hovered, pressed, disabled; each flag is true only in its own frame.
        const bool hovered = frame == 1, pressed = frame == 2, disabled = frame == 3;
        cairo_save(cr);
        cairo_translate(cr, 0, frame * height);
        const double x0 = 2.5, y0 = 3.0, x1 = width - 2.5, y1 = height - 3.0;
        // Pressed and disabled buttons get no shadow, so they sit flush with the panel.
        if (!pressed && !disabled)
            softShadow(cr, x0, y0 + 1, x1, y1 + 1, 4, 1.6, 0.5);
        // A near-black body first; the face is inset 0.6 on it, leaving a 0.6 outline.
        roundedRect(cr, x0, y0, x1, y1, 4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
        cairo_fill(cr);
        roundedRect(cr, x0 + 0.6, y0 + 0.6, x1 - 0.6, y1 - 0.6, 3.4);
        if (pressed)
            setVerticalGradient(cr, y0, rgb(30, 32, 36), y1, rgb(44, 46, 51));
        else if (disabled)
            setVerticalGradient(cr, y0, rgb(42, 44, 49), y1, rgb(38, 40, 45));
        else if (hovered)
            setVerticalGradient(cr, y0, rgb(84, 88, 97), y1, rgb(56, 59, 66));
        else
            setVerticalGradient(cr, y0, rgb(70, 73, 81), y1, rgb(46, 48, 54));
        cairo_fill(cr);
        if (!pressed && !disabled) {
            // Lit upper rim.
            roundedRect(cr, x0 + 1.1, y0 + 1.1, x1 - 1.1, y1 - 1.1, 3);
            // White fading from 0.22 alpha (hovered) or 0.14 at the top down to nothing at the
            // bottom, so only the upper rim shows.
            setVerticalGradient(cr, y0, rgb(255, 255, 255), y1, rgb(255, 255, 255), hovered ? 0.22 : 0.14,
                                0.0);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        if (hovered) {
            roundedRect(cr, x0 + 0.3, y0 + 0.3, x1 - 0.3, y1 - 0.3, 3.8);
            setColour(cr, theme::kAccent, 0.55);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        }
        // A pressed chevron drops 0.7 units together with the face.
        const double shift = pressed ? 0.7 : 0.0;
        const double cx = width * 0.5, cy = height * 0.5 + shift;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2.2);
        // A black copy 0.7 lower serves as the chevron's shadow; disabled buttons have none.
        if (!disabled) {
            chevron(cr, cx, cy + 0.7, 10, arrow);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
            cairo_stroke(cr);
        }
        chevron(cr, cx, cy, 10, arrow);
        if (pressed)
            setColour(cr, theme::kAccentHot);
        else if (disabled)
            setColour(cr, rgb(78, 82, 90));
        else if (hovered)
            setColour(cr, rgb(250, 251, 253));
        else
            setColour(cr, rgb(190, 194, 201));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawPowerSwitch(ArtCanvas& canvas, double width, double height) {
    cairo_t* cr = canvas.cr();
    const double cx = width * 0.5;
    for (int frame = 0; frame < 2; ++frame) {
        const bool on = frame == 1;
        cairo_save(cr);
        cairo_translate(cr, 0, frame * height);
        // The label, LED and plate sit at fixed units from the frame's top and do not follow width
        // or height.
        drawLabel(cr, "POWER", cx, 14.5);
        led(cr, cx, 25.5, 3.0, on, theme::kAccent);

        // Switch plate with its two positions.
        const double px0 = cx - 16, px1 = cx + 16, py0 = 34, py1 = 110;
        // The plate is 32 units wide and spans y 34..110, so the pivot below is at 72.
        softShadow(cr, px0, py0 + 1, px1, py1 + 1, 5, 2.5, 0.5);
        roundedRect(cr, px0, py0, px1, py1, 5);
        setVerticalGradient(cr, py0, rgb(62, 65, 72), py1, rgb(34, 36, 40));
        cairo_fill(cr);
        roundedRect(cr, px0 + 0.5, py0 + 0.5, px1 - 0.5, py1 - 0.5, 4.5);
        setVerticalGradient(cr, py0, rgb(255, 255, 255), py1, rgb(255, 255, 255), 0.16, 0.02);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        setFont(cr, Face::Bold, 9.5);
        setColour(cr, on ? rgb(236, 240, 245) : rgb(120, 125, 134));
        // The two labels swap brightness, so the active position is the light one.
        drawText(cr, "ON", cx, py0 + 10.5, Align::Centre, 0.4);
        setColour(cr, on ? rgb(120, 125, 134) : rgb(236, 240, 245));
        drawText(cr, "OFF", cx, py1 - 4, Align::Centre, 0.4);

        // Bushing: a nut around the pivot of the lever.
        const double pivot = (py0 + py1) * 0.5;
        // A dark ring, then a metal gradient lit from above, then an inner recess with the
        // gradient reversed so it reads as sunk.
        cairo_arc(cr, cx, pivot, 9.5, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_fill(cr);
        cairo_arc(cr, cx, pivot, 8.5, 0, 2 * M_PI);
        setVerticalGradient(cr, pivot - 8.5, rgb(150, 155, 164), pivot + 8.5, rgb(52, 55, 61));
        cairo_fill(cr);
        cairo_arc(cr, cx, pivot, 5.5, 0, 2 * M_PI);
        setVerticalGradient(cr, pivot - 5.5, rgb(28, 29, 32), pivot + 5.5, rgb(92, 96, 104));
        cairo_fill(cr);

        // The lever: a tapered bat from the pivot to a rounded tip, up for on.
        const double dir = on ? -1.0 : 1.0;
        // The tip is 20 units above the pivot (y 52) when on and below it (y 92) when off.
        const double tipY = pivot + dir * 20.0;
        const double tipR = 4.6;
        // The shaft tapers from 5.2 wide at the pivot to 7.36 at the tip (0.8*tipR each side).
        cairo_move_to(cr, cx - 2.6, pivot);
        cairo_line_to(cr, cx - tipR * 0.8, tipY);
        cairo_line_to(cr, cx + tipR * 0.8, tipY);
        cairo_line_to(cr, cx + 2.6, pivot);
        cairo_close_path(cr);
        cairo_pattern_t* shaft = cairo_pattern_create_linear(cx - tipR, 0, cx + tipR, 0);
        cairo_pattern_add_color_stop_rgb(shaft, 0, 0.42, 0.44, 0.47);
        cairo_pattern_add_color_stop_rgb(shaft, 0.35, 0.92, 0.93, 0.95);
        cairo_pattern_add_color_stop_rgb(shaft, 1, 0.30, 0.31, 0.34);
        cairo_set_source(cr, shaft);
        cairo_fill(cr);
        // A dark disc 1 lower and 0.8 larger gives the ball its shadow before the ball is drawn.
        cairo_arc(cr, cx, tipY + 1.0, tipR + 0.8, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
        cairo_pattern_t* ball = cairo_pattern_create_radial(cx - 1.5, tipY - 1.5, 0.3, cx, tipY, tipR);
        cairo_pattern_add_color_stop_rgb(ball, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(ball, 0.5, 0.74, 0.76, 0.80);
        cairo_pattern_add_color_stop_rgb(ball, 1, 0.36, 0.38, 0.42);
        cairo_set_source(cr, ball);
        cairo_arc(cr, cx, tipY, tipR, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(shaft);
        cairo_pattern_destroy(ball);
        cairo_restore(cr);
    }
}

void drawSliderHandle(ArtCanvas& canvas, double width, double height) {
    cairo_t* cr = canvas.cr();
    // The cap, centred in the image; the rest stays clear for the scale around it.
    const double capWidth = layout::kSliderCapWidth, capHeight = layout::kSliderCapHeight;
    // The cap size comes from layout; width and height only set the clear margin. Example: width
    // 40 with a cap 20 wide gives x0 = 10.
    const double x0 = (width - capWidth) * 0.5, x1 = x0 + capWidth;
    const double y0 = (height - capHeight) * 0.5, y1 = y0 + capHeight;
    softShadow(cr, x0, y0 + 1.2, x1, y1 + 1.2, 3, 2.6, 0.6);
    roundedRect(cr, x0, y0, x1, y1, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.85);
    cairo_fill(cr);
    roundedRect(cr, x0 + 0.6, y0 + 0.6, x1 - 0.6, y1 - 0.6, 2.5);
    setVerticalGradient(cr, y0, rgb(112, 117, 126), y1, rgb(50, 53, 59));
    cairo_fill(cr);
    // Grip ridges either side of the centre line.
    const double cx = width * 0.5;
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i <= 2; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            const double x = cx + side * (2.2 + i * 2.2);
            cairo_move_to(cr, x + 0.4, y0 + 4.5);
            cairo_line_to(cr, x + 0.4, y1 - 4.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
            cairo_stroke(cr);
            cairo_move_to(cr, x - 0.4, y0 + 4.5);
            cairo_line_to(cr, x - 0.4, y1 - 4.5);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_stroke(cr);
        }
    }
    // Lit top rim and the indicator line.
    roundedRect(cr, x0 + 1.1, y0 + 1.1, x1 - 1.1, y1 - 1.1, 2);
    setVerticalGradient(cr, y0, rgb(255, 255, 255), y1, rgb(255, 255, 255), 0.28, 0.0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wide faint accent stroke under a narrow bright stroke makes the indicator line glow.
    cairo_move_to(cr, cx, y0 + 3);
    cairo_line_to(cr, cx, y1 - 3);
    cairo_set_line_width(cr, 2.6);
    setColour(cr, theme::kAccent, 0.35);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, y0 + 3);
    cairo_line_to(cr, cx, y1 - 3);
    cairo_set_line_width(cr, 1.3);
    setColour(cr, rgb(245, 247, 250));
    cairo_stroke(cr);
}

void drawMeter(ArtCanvas& canvas, double width, double height, int frames) {
    cairo_t* cr = canvas.cr();
    using G = MeterGeometry;
    // Segment k is lit when k <= frame, so frame 0 is all dark; frames past kSegments show the
    // full meter again.
    for (int frame = 0; frame < frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * height);
        // The window.
        roundedRect(cr, G::kLeft - 4, 2.5, G::kRight + 4, height - 1.5, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
        cairo_fill(cr);
        roundedRect(cr, G::kLeft - 4, 2.0, G::kRight + 4, height - 2.0, 3);
        setColour(cr, theme::kWell);
        cairo_fill(cr);
        for (int k = 1; k <= G::kSegments; ++k) {
            const bool lit = k <= frame;
            // The colour bands are fixed indices: 1-12 green, 13-16 amber, above 16 red.
            const Rgb colour = k > 16 ? theme::kMeterRed : k > 12 ? theme::kMeterAmber : theme::kMeterGreen;
            const double yb = G::segmentBottom(k);
            // Each segment spans from kHeight above its bottom down to segmentBottom(k).
            const double yt = yb - G::kHeight;
            if (lit) {
                // A lit segment first gets a halo 1.2 units larger at 22% alpha.
                roundedRect(cr, G::kLeft - 1.2, yt - 1.2, G::kRight + 1.2, yb + 1.2, 1.8);
                setColour(cr, colour, 0.22);
                cairo_fill(cr);
            }
            roundedRect(cr, G::kLeft, yt, G::kRight, yb, 0.8);
            if (lit) {
                // A horizontal gradient, brightest (35% towards white) in the middle, gives the
                // segment a rounded look.
                cairo_pattern_t* p = cairo_pattern_create_linear(G::kLeft, 0, G::kRight, 0);
                const Rgb hot = mix(colour, rgb(255, 255, 255), 0.35);
                cairo_pattern_add_color_stop_rgb(p, 0, colour.r, colour.g, colour.b);
                cairo_pattern_add_color_stop_rgb(p, 0.5, hot.r, hot.g, hot.b);
                cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            } else {
                // Dark segments are the well colour tinted 16% towards their band, so the scale
                // stays visible when unlit.
                setColour(cr, mix(theme::kWell, colour, 0.16));
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
}

} // namespace ostrel::artwork
