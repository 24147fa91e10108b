/*
 * Draws the product sign and the small pictures built on it or beside it: a ripple square, a
 * triangle mosaic, an emblem, the about card, a strip of mode labels and a two-frame badge. Each
 * picture draws on its ArtCanvas's context from the origin. The strips translate to each frame
 * inside a save and restore. drawProductSign is shared by the emblem, the card, the badge and the
 * panel artwork. The mosaic takes every random value from a generator with a fixed seed, so its
 * output repeats from run to run.
 */
#include "tools/artwork/PictureArt.h"

#include "tools/artwork/Theme.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace ostrel::artwork {

namespace {

// A small fixed random sequence, so every run draws the same pictures.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state(seed) {}
    double next() {
        // Unsigned arithmetic wraps modulo 2^32. next() keeps the top 24 bits of the new state and
        // divides by 2^24, which gives a value in [0, 1).
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    }

private:
    uint32_t state;
};

} // namespace

void drawProductSign(cairo_t* cr, double cx, double cy, double scale, double alpha) {
    cairo_save(cr);
    // A disc of radius 11 × scale is filled in the well colour, and the same circle is then
    // stroked 3.2 × scale wide in accent. Each fill or stroke clears the path, so each arc starts
    // without a line joining it to the last one.
    cairo_arc(cr, cx, cy, 11 * scale, 0, 2 * M_PI);
    setColour(cr, theme::kWell, alpha);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy, 11 * scale, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.2 * scale);
    setColour(cr, theme::kAccent, alpha);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // There are four pairs of arcs at radii 17, 23, 29 and 35 times scale. Each arc spans
        // ±0.55 radians to the right (0) or left (π). Going outward they thin from 2.0 to 1.1
        // units and fade from 0.75 to 0.24 of alpha.
        const double r = (17 + i * 6.0) * scale;
        for (int side = 0; side < 2; ++side) {
            const double a = side == 0 ? 0.0 : M_PI;
            cairo_arc(cr, cx, cy, r, a - 0.55, a + 0.55);
            cairo_set_line_width(cr, (2.0 - i * 0.3) * scale);
            setColour(cr, theme::kAccent, alpha * (0.75 - i * 0.17));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void drawRipplePicture(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = 120.0;
    roundedRect(cr, 0, 0, s, s, 10);
    cairo_clip(cr);
    cairo_pattern_t* sea = cairo_pattern_create_radial(40, 44, 4, 60, 60, 110);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.16, 0.46, 0.62);
    cairo_pattern_add_color_stop_rgb(sea, 0.55, 0.06, 0.20, 0.33);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.03, 0.08, 0.15);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    // Two sets of rings crossing each other.
    const double centres[2][2] = {{40, 44}, {88, 86}};
    for (int c = 0; c < 2; ++c) {
        for (int i = 1; i <= 9; ++i) {
            // The first set has radii 9 to 81 and the second 13 to 85, so the rings never
            // coincide. Widths fall from 1.5 to 0.7 and alpha from 0.5 to 0.1, with the second set
            // at 0.6 of that.
            const double r = i * 9.0 + c * 4.0;
            cairo_arc(cr, centres[c][0], centres[c][1], r, 0, 2 * M_PI);
            cairo_set_line_width(cr, 1.6 - i * 0.1);
            cairo_set_source_rgba(cr, 0.72, 0.92, 1.0, (0.55 - i * 0.05) * (c == 0 ? 1.0 : 0.6));
            cairo_stroke(cr);
        }
    }
    cairo_pattern_t* drop = cairo_pattern_create_radial(40, 44, 0, 40, 44, 6);
    cairo_pattern_add_color_stop_rgba(drop, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(drop, 1, 0.7, 0.9, 1, 0);
    cairo_set_source(cr, drop);
    cairo_arc(cr, 40, 44, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(drop);
}

void drawMosaicPicture(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = 120.0;
    const int n = 7;
    const double cell = s / n;
    Lcg random(20240611u);
    // A jittered grid of points, the border ones kept on the border.
    double px[n + 1][n + 1], py[n + 1][n + 1];
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // Points on the left and right edges get no x jitter, and those on the top and bottom
            // get no y jitter, so the outline stays square. Jitter is at most ±0.35 of a 17.1-unit
            // cell, about ±6 units. shade draws on the same generator, so tile colours depend on
            // how many values this loop takes first.
            const double jx = (i == 0 || i == n) ? 0.0 : (random.next() - 0.5) * cell * 0.7;
            const double jy = (j == 0 || j == n) ? 0.0 : (random.next() - 0.5) * cell * 0.7;
            px[j][i] = i * cell + jx;
            py[j][i] = j * cell + jy;
        }
    }
    // Evening light: violet below, amber above, brightest around the sun.
    const Rgb low = rgb(52, 26, 66), high = rgb(238, 150, 62), sunColour = rgb(255, 226, 170);
    const double sunX = 80, sunY = 38;
    auto shade = [&](double x, double y) {
        // t is 1 − 0.9·y/s plus a quarter of the horizontal offset from centre, clamped to 0..1.
        // At (60, 60), t = 0.55. At the top it nears 1 (amber), at the bottom about 0.1 (violet).
        const double t = std::fmin(1.0, std::fmax(0.0, 1.0 - y / s * 0.9 + (x / s - 0.5) * 0.25));
        Rgb c = mix(low, high, t);
        const double d = std::hypot(x - sunX, y - sunY);
        // The sun adds up to 0.55 of its colour and adds none from 49.5 units away. At (60, 60),
        // about 29.7 units away, it adds 0.22. A random mix of −0.08 to 0.08 toward black then
        // varies neighbouring tiles.
        c = mix(c, sunColour, std::fmax(0.0, 0.55 - d / 90.0));
        return mix(c, rgb(0, 0, 0), (random.next() - 0.5) * 0.16);
    };
    setColour(cr, mix(low, high, 0.5)); // under the seams between the tiles
    cairo_paint(cr);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double ax = px[j][i], ay = py[j][i], bx = px[j][i + 1], by = py[j][i + 1];
            const double cx = px[j + 1][i], cy = py[j + 1][i], dx = px[j + 1][i + 1], dy = py[j + 1][i + 1];
            // Alternate cells are split along opposite diagonals: a–d when i + j is even, b–c
            // otherwise.
            const bool flip = (i + j) % 2 == 0;
            const double tris[2][6] = {{ax, ay, bx, by, flip ? dx : cx, flip ? dy : cy},
                                       {flip ? ax : bx, flip ? ay : by, dx, dy, cx, cy}};
            for (const auto& t : tris) {
                const Rgb c = shade((t[0] + t[2] + t[4]) / 3, (t[1] + t[3] + t[5]) / 3);
                cairo_move_to(cr, t[0], t[1]);
                cairo_line_to(cr, t[2], t[3]);
                cairo_line_to(cr, t[4], t[5]);
                cairo_close_path(cr);
                setColour(cr, c);
                // Each triangle is also stroked 0.3 wide in its own colour to cover the thin seams
                // left between neighbours.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 0.3);
                cairo_stroke(cr);
            }
        }
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, sunY, 10, sunX, sunY, 34);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.92, 0.75, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.92, 0.75, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, sunX, sunY, 13, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1.0, 0.95, 0.84);
    cairo_fill(cr);
}

void drawEmblemPicture(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = 120.0;
    roundedRect(cr, 0, 0, s, s, 10);
    setVerticalGradient(cr, 0, rgb(44, 47, 53), s, rgb(20, 21, 24));
    cairo_fill(cr);
    roundedRect(cr, 0.75, 0.75, s - 0.75, s - 0.75, 9.5);
    setVerticalGradient(cr, 0, rgb(255, 255, 255), s, rgb(255, 255, 255), 0.18, 0.03);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circleGlow(cr, 60, 60, 12, 26, theme::kAccent, 0.25);
    drawProductSign(cr, 60, 60, 1.6, 1.0);
}

void drawAboutCard(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The size is the canvas's pixels divided by kPixelsPerUnit, so the card fills the canvas it
    // is given, in units.
    const double w = canvas.pixelWidth() / kPixelsPerUnit, h = canvas.pixelHeight() / kPixelsPerUnit;
    roundedRect(cr, 0, 0, w, h, 14);
    setVerticalGradient(cr, 0, rgb(42, 44, 50), h, rgb(22, 23, 27));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 1, h - 1, 13);
    setVerticalGradient(cr, 0, rgb(255, 255, 255), h, rgb(255, 255, 255), 0.16, 0.02);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circleGlow(cr, w * 0.5, 130, 16, 60, theme::kAccent, 0.22);
    drawProductSign(cr, w * 0.5, 130, 2.3, 1.0);
    setFont(cr, Face::Bold, 30);
    setColour(cr, theme::kAccent);
    const double w1 = textWidth(cr, "KVS", 5), w2 = textWidth(cr, "OSTREL", 5);
    const double left = w * 0.5 - (w1 + 14 + w2) * 0.5;
    drawText(cr, "KVS", left, 265, Align::Left, 5);
    setColour(cr, rgb(236, 239, 244));
    drawText(cr, "OSTREL", left + w1 + 14, 265, Align::Left, 5);
    setFont(cr, Face::Bold, 11);
    setColour(cr, theme::kScale);
    drawText(cr, "STEREO REVERB", w * 0.5, 292, Align::Centre, 4);
}

void drawModeDisplay(ArtCanvas& canvas, double width, double height, int frames) {
    cairo_t* cr = canvas.cr();
    for (int frame = 0; frame < frames; ++frame) {
        cairo_save(cr);
        // Frames stack downward, each height units tall. The label counts from 1, so frame 0 reads
        // MODE 1.
        cairo_translate(cr, 0, frame * height);
        roundedRect(cr, 1, 1, width - 1, height - 1, 4);
        setColour(cr, theme::kWell);
        cairo_fill(cr);
        setFont(cr, Face::Bold, 11);
        setColour(cr, theme::kAccentHot);
        drawText(cr, "MODE " + std::to_string(frame + 1), width * 0.5, height * 0.5 + 4, Align::Centre, 1.5);
        cairo_restore(cr);
    }
}

void drawBadge(ArtCanvas& canvas, double width, double height) {
    cairo_t* cr = canvas.cr();
    // height spans both frames. Frame 0 shows the sign at 0.6 alpha and frame 1 at full strength.
    const double frameHeight = height / 2;
    for (int frame = 0; frame < 2; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * frameHeight);
        roundedRect(cr, 2, 2, width - 2, frameHeight - 2, 8);
        setVerticalGradient(cr, 0, rgb(54, 57, 64), frameHeight, rgb(30, 32, 36));
        cairo_fill(cr);
        drawProductSign(cr, width * 0.5, frameHeight * 0.5, 0.95, frame == 1 ? 1.0 : 0.6);
        cairo_restore(cr);
    }
}

} // namespace ostrel::artwork
