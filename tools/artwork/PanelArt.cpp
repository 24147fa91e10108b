/*
 * Paints the fixed artwork behind the editor's controls, plus a rear panel of the processing
 * chain. drawPanelBackground works from the bottom up. It lays down a base gradient and vignette,
 * the title and three plates, then the reverb section's labels, sign, divider and pre-delay scale.
 * After that come the equaliser headings, every knob's name, scale ends and value window taken
 * from layout::kKnobs, and the meter's dB scale. Positions come from the editor's rectangles
 * (Panel) where there is one and from fixed panel units otherwise, so the control images drawn
 * elsewhere land in the windows left for them. drawRearPanel reuses the same base, title, plate,
 * well and heading helpers. The helpers share one cairo context without saving it, and they set
 * their own font and colour before drawing.
 */
#include "tools/artwork/PanelArt.h"

#include "tools/artwork/PanelLayout.h"
#include "tools/artwork/PictureArt.h"
#include "tools/artwork/Theme.h"

#include <cmath>
#include <string>

namespace ostrel::artwork {

namespace {

// Capitals and digits of Liberation Sans stand 0.69 to 0.7 em tall: names at 12 units are 8.3
// pixels tall at 100 %, scale digits at 11 units 7.6 pixels.
constexpr double kCapEm = 0.69;
constexpr double kLabelSize = 12.0;
constexpr double kLabelTracking = 0.9;
constexpr double kScaleSize = 11.0;
// This centres scale digits on a tick. 11 × 0.69 ≈ 7.6 units, and half of that is added to a
// tick's y to get the baseline.
constexpr double kScaleDigitHeight = kScaleSize * kCapEm;

void panelBase(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kPanelWidth, kPanelHeight);
    setVerticalGradient(cr, 0, theme::kPanelTop, kPanelHeight, theme::kPanelBottom);
    cairo_fill(cr);
    // A light vignette keeps the eye on the controls.
    cairo_pattern_t* v = cairo_pattern_create_radial(kPanelWidth * 0.5, kPanelHeight * 0.45, 150,
                                                     kPanelWidth * 0.5, kPanelHeight * 0.45, 420);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// A raised section plate with a lit upper edge.
void plate(cairo_t* cr, Box b) {
    softShadow(cr, b.left, b.top + 1, b.right, b.bottom + 1, 6, 3, 0.35);
    roundedRect(cr, b.left, b.top, b.right, b.bottom, 6);
    setVerticalGradient(cr, b.top, theme::kPlateTop, b.bottom, theme::kPlateBottom);
    cairo_fill(cr);
    // The inset of half a unit keeps the 1-unit highlight stroke inside the plate. Its white fades
    // from 0.10 alpha at the top to 0.02 at the bottom.
    roundedRect(cr, b.left + 0.5, b.top + 0.5, b.right - 0.5, b.bottom - 0.5, 5.5);
    setVerticalGradient(cr, b.top, rgb(255, 255, 255), b.bottom, rgb(255, 255, 255), 0.10, 0.02);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A recessed window: value boxes, the slider slot, the emblem.
void well(cairo_t* cr, Box b, double radius) {
    // This faint white copy sits half a unit lower, so once the well is filled over it, it shows
    // only as a light lip under the bottom edge.
    roundedRect(cr, b.left, b.top + 0.5, b.right, b.bottom + 0.5, radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
    roundedRect(cr, b.left, b.top, b.right, b.bottom, radius);
    setColour(cr, theme::kWell);
    cairo_fill(cr);
    // Inner shadow along the top edge.
    cairo_save(cr);
    roundedRect(cr, b.left, b.top, b.right, b.bottom, radius);
    cairo_clip(cr);
    // Under the clip, only this rectangle's lower side at top + 1.2, stroked 2 wide, lands inside
    // the well, leaving a dark band just under the top edge. Its other sides fall outside, and the
    // restore drops the clip.
    roundedRect(cr, b.left - 2, b.top - 4, b.right + 2, b.top + 1.2, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void scaleText(cairo_t* cr, const std::string& text, double x, double baseline, Align align) {
    setFont(cr, Face::Regular, kScaleSize);
    setColour(cr, theme::kScale);
    drawText(cr, text, x, baseline, align);
}

void valueWindow(cairo_t* cr, Box box) {
    // The box is widened by 1 unit on each side and by 2.5 above and below. A value box spanning x
    // 100 to 140 and y 200 to 212 gets a well from 99 to 141 and from 197.5 to 214.5.
    well(cr, Box{box.left - 1, box.top - 2.5, box.right + 1, box.bottom + 2.5}, 2.5);
}

void knobTexts(cairo_t* cr, const layout::KnobPlace& k, double labelBaseline) {
    const Box knob = k.knob;
    const double r = knob.width() * 0.5;
    const double cx = knob.centreX();
    // Scale ends beside the arc's ends, outside the tick ring: clear of the value box below.
    const double dx = r * 0.74 + 1.0;
    const double baseline = knob.centreY() + r * 0.92;
    scaleText(cr, k.minText, cx - dx, baseline, Align::Right);
    scaleText(cr, k.maxText, cx + dx, baseline, Align::Left);
    // A baseline of zero or below leaves the name out; the scale ends and value window are drawn
    // anyway.
    if (labelBaseline > 0)
        drawLabel(cr, k.name, cx, labelBaseline);
    valueWindow(cr, k.box());
}

// The group headings of the equaliser: the name between two hairlines spanning the pair.
void groupHeading(cairo_t* cr, const std::string& text, double left, double right, double baseline) {
    setFont(cr, Face::Bold, kLabelSize);
    const double tracking = 1.2;
    // The width is measured with the same tracking as the drawn text, so the 5-unit gaps beside
    // the name follow its real width.
    const double w = textWidth(cr, text, tracking);
    const double cx = (left + right) * 0.5;
    setColour(cr, theme::kHeading);
    drawText(cr, text, cx, baseline, Align::Centre, tracking);
    // Half the cap height above the baseline puts the hairlines level with the middle of the
    // capitals.
    const double y = baseline - capHeight(cr) * 0.5;
    cairo_set_line_width(cr, 0.8);
    setColour(cr, theme::kHeading, 0.45);
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, cx - w * 0.5 - 5, y);
    cairo_move_to(cr, cx + w * 0.5 + 5, y);
    cairo_line_to(cr, right, y);
    cairo_stroke(cr);
}

void title(cairo_t* cr) {
    const Box t = Panel::kTitle;
    const double baseline = t.centreY() + 5.5;
    setFont(cr, Face::Bold, 15.5);
    const double tracking = 3.2;
    const std::string first = "KVS", second = "OSTREL";
    const double gap = 8.0;
    const double w1 = textWidth(cr, first, tracking);
    const double w2 = textWidth(cr, second, tracking);
    // The two words and the 8-unit gap are centred as one run, and left is where the first word
    // starts.
    const double left = t.centreX() - (w1 + gap + w2) * 0.5;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    drawText(cr, first, left, baseline + 1, Align::Left, tracking);
    drawText(cr, second, left + w1 + gap, baseline + 1, Align::Left, tracking);
    setColour(cr, theme::kAccent);
    drawText(cr, first, left, baseline, Align::Left, tracking);
    setColour(cr, rgb(232, 235, 240));
    drawText(cr, second, left + w1 + gap, baseline, Align::Left, tracking);
    // Hairlines from the title towards the edges.
    const double y = t.centreY() + 0.5;
    cairo_set_line_width(cr, 0.8);
    for (int side = 0; side < 2; ++side) {
        // The left line runs from x 24 to 12 units short of the title, and the right one from 12
        // past the title to 24 short of the panel's edge. Each gradient has 0.16 alpha next to the
        // title and none at its outer end.
        const double x0 = side == 0 ? 24 : t.centreX() + (w1 + gap + w2) * 0.5 + 12;
        const double x1 = side == 0 ? left - 12 : kPanelWidth - 24;
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, side == 0 ? 0.0 : 0.16);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, side == 0 ? 0.16 : 0.0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }
}

void preDelayScale(cairo_t* cr) {
    const Box s = Panel::kPreDelaySlider;
    const double x0 = s.left + layout::kSliderHandleWidth * 0.5;
    const double travel = s.width() - layout::kSliderHandleWidth;
    const double cy = s.top + layout::kSliderHandleHeight * 0.5; // the handle's centre line
    // The slot the handle rides in.
    well(cr, Box{x0 - 6, cy - 3, x0 + travel + 6, cy + 3}, 3);
    // Ticks at round times; the slider's position is the square root of the time.
    struct Mark {
        double ms;
        const char* text;
    };
    const Mark majors[] = {{0, "0"},     {5, "5"},     {20, "20"},   {50, "50"},
                           {100, "100"}, {200, "200"}, {500, "500"}, {1000, "1000"}};
    const double minors[] = {1, 2, 10, 30, 70, 150, 300, 400, 600, 700, 800, 900};
    auto xOf = [&](double ms) {
        // The handle's centre spans x0 to x0 + travel, and a time sits at the square root of its
        // fraction of 1000 ms. So 250 ms lands halfway, 100 ms at about 0.32 of the travel and 5
        // ms at about 0.07.
        return x0 + travel * std::sqrt(ms / 1000.0);
    };
    cairo_set_line_width(cr, 0.8);
    setColour(cr, theme::kScale, 0.9);
    for (const Mark& m : majors) {
        const double x = xOf(m.ms);
        // The ticks stand above and below the 6-unit slot and stay 5.5 units clear of its centre
        // line. Majors reach 10 units out, minors only 8 and fainter, and each set goes out in one
        // stroke.
        cairo_move_to(cr, x, cy - 10);
        cairo_line_to(cr, x, cy - 5.5);
        cairo_move_to(cr, x, cy + 5.5);
        cairo_line_to(cr, x, cy + 10);
    }
    cairo_stroke(cr);
    setColour(cr, theme::kScale, 0.55);
    for (double ms : minors) {
        const double x = xOf(ms);
        cairo_move_to(cr, x, cy - 8);
        cairo_line_to(cr, x, cy - 5.5);
        cairo_move_to(cr, x, cy + 5.5);
        cairo_line_to(cr, x, cy + 8);
    }
    cairo_stroke(cr);
    // The numbers stand above the handle's cap, so that the handle hides none of them.
    const double numbers = cy - layout::kSliderCapHeight * 0.5 - 2.5;
    for (const Mark& m : majors)
        scaleText(cr, m.text, xOf(m.ms), numbers, Align::Centre);
    // Name to the left of the slot.
    drawLabel(cr, "PRE-DELAY", s.left - 4, cy + kLabelSize * kCapEm * 0.5, Align::Right);
    valueWindow(cr, Panel::kPreDelayBox);
}

void meterScale(cairo_t* cr) {
    const Box m = Panel::kMeter;
    drawLabel(cr, "LEVEL", m.centreX(), m.top - 7);
    // The meter lights segment k from a peak of (k/18)^(4/3), so a level of L dB sits at
    // k = 18 * 10^(L / 26.67).
    const int levels[] = {0, -3, -6, -12, -24};
    setFont(cr, Face::Regular, kScaleSize);
    for (int db : levels) {
        // This inverts the meter's law. 0 dB gives k = 18, the top segment; −6 dB gives 18 ×
        // 10^(−0.225) ≈ 10.7; −24 dB gives about 2.3. A fractional k falls between two segments.
        const double k = MeterGeometry::kSegments * std::pow(10.0, db / (20.0 * 4.0 / 3.0));
        // segmentBottom(k) less half a segment's height is the middle of segment k. For k = 18
        // that is 62.5 − 55.25 − 1.175 ≈ 6.1 below the frame's top.
        const double y = m.top + MeterGeometry::segmentBottom(k) - MeterGeometry::kHeight * 0.5;
        const std::string text = db == 0 ? "0" : std::to_string(db);
        setColour(cr, theme::kScale);
        // Numbers are right-aligned 4.5 units left of the frame and centred on their tick, which
        // runs from 2.8 outside the frame to 1.5 inside.
        drawText(cr, text, m.left - 4.5, y + kScaleDigitHeight * 0.5, Align::Right);
        cairo_set_line_width(cr, 0.8);
        setColour(cr, theme::kScale, 0.7);
        cairo_move_to(cr, m.left - 2.8, y);
        cairo_line_to(cr, m.left + 1.5, y);
        cairo_stroke(cr);
    }
    scaleText(cr, "dB", m.left - 4.5, m.bottom + 9, Align::Right);
}

} // namespace

void drawLabel(cairo_t* cr, const std::string& text, double x, double baseline, Align align) {
    setFont(cr, Face::Bold, kLabelSize);
    // Engraved: a dark line one unit below the text.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    // The dark copy sits 0.7 units lower. Both copies use the same font and tracking, so they line
    // up exactly.
    drawText(cr, text, x, baseline + 0.7, align, kLabelTracking);
    setColour(cr, theme::kLabel);
    drawText(cr, text, x, baseline, align, kLabelTracking);
}

void drawPanelBackground(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    panelBase(cr);
    title(cr);

    // The reverb section ends under the slider's handle; the equaliser's plate takes the room for
    // its group headings above the knob names.
    plate(cr, Box{8, 42, 541, 206});
    plate(cr, Box{8, 209, 541, 319});
    plate(cr, Box{8, 322, 541, 447});

    // Reverb section.
    const double topLabels = 60.5;
    drawLabel(cr, "SIZE", Box(Panel::kSizeSwitch).centreX(), topLabels);
    drawLabel(cr, "VARIATION", Box(Panel::kVariationSwitch).centreX(), topLabels);
    // The product's sign between the two selectors.
    drawProductSign(cr, 274.5, 104, 1.0, 1.0);
    setFont(cr, Face::Bold, 10);
    setColour(cr, theme::kScale);
    drawText(cr, "STEREO REVERB", 274.5, 148, Align::Centre, 1.2);
    // A hairline between the selectors and the pre-delay slider.
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // A dark line with a faint light one a unit below reads as a groove. The half-unit y centres
    // each 1-unit line on a row of whole units.
    cairo_move_to(cr, 20, 160.5);
    cairo_line_to(cr, 529, 160.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_move_to(cr, 20, 161.5);
    cairo_line_to(cr, 529, 161.5);
    cairo_stroke(cr);
    preDelayScale(cr);

    // Equaliser section: group headings, then the knob names just above the knobs.
    const double headings = 223.5;
    const double eqLabels = 238.0;
    groupHeading(cr, "LOW SHELF", 26, 178, headings);
    groupHeading(cr, "MID PEAK", 198, 350, headings);
    groupHeading(cr, "HIGH SHELF", 371, 523, headings);

    for (const layout::KnobPlace& k : layout::kKnobs) {
        // A name normally sits 6.5 units above its knob. Any knob whose rectangle top is exactly
        // 241 takes the shared equaliser baseline instead, 14.5 below the group headings.
        double baseline = k.knob.top - 6.5;
        if (k.knob.top == 241)
            baseline = eqLabels; // the equaliser row: under its group heading
        knobTexts(cr, k, baseline);
    }
    meterScale(cr);
}

void drawRearPanel(ArtCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    panelBase(cr);
    title(cr);
    plate(cr, Box{8, 42, 541, 447});
    groupHeading(cr, "SIGNAL FLOW", 26, 523, 64);

    // The processing chain as blocks joined by arrows, in two rows.
    struct Block {
        Box box;
        const char* name;
        const char* detail;
    };
    const double w = 104, h = 46;
    const double row1 = 96, row2 = 206;
    // Blocks are 104 by 46, in columns at x 40, 172 and 304 with 28-unit gaps for arrows. The
    // chain runs left to right on the top row, down at x 356 (the right column's centre), then
    // right to left on the bottom row.
    const Block blocks[] = {
        {{40, row1, 40 + w, row1 + h}, "RESAMPLE", "host rate to 44.1 kHz"},
        {{172, row1, 172 + w, row1 + h}, "PRE-DELAY", "0 to 1000 ms"},
        {{304, row1, 304 + w, row1 + h}, "DIFFUSION", "early reflections"},
        {{304, row2, 304 + w, row2 + h}, "REVERB", "size, decay, damp"},
        {{172, row2, 172 + w, row2 + h}, "EQUALISER", "low, mid, high"},
        {{40, row2, 40 + w, row2 + h}, "WIDTH", "stereo image"},
    };
    auto arrow = [&](double x0, double y0, double x1, double y1) {
        cairo_set_line_width(cr, 1.2);
        setColour(cr, theme::kHeading, 0.8);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        // The head is a filled triangle: the tip plus two points 6 units back at ±0.4 radians from
        // the line's direction. Because of atan2, the same lambda serves the downward and leftward
        // arrows.
        const double a = std::atan2(y1 - y0, x1 - x0);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 - 6 * std::cos(a - 0.4), y1 - 6 * std::sin(a - 0.4));
        cairo_line_to(cr, x1 - 6 * std::cos(a + 0.4), y1 - 6 * std::sin(a + 0.4));
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    auto block = [&](const Block& b) {
        well(cr, b.box, 5);
        roundedRect(cr, b.box.left + 0.5, b.box.top + 0.5, b.box.right - 0.5, b.box.bottom - 0.5, 4.5);
        setColour(cr, theme::kAccent, 0.45);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        setFont(cr, Face::Bold, 8.5);
        setColour(cr, theme::kLabel);
        drawText(cr, b.name, b.box.centreX(), b.box.top + 20, Align::Centre, 1.0);
        setFont(cr, Face::Regular, 7);
        setColour(cr, theme::kScale);
        drawText(cr, b.detail, b.box.centreX(), b.box.top + 33, Align::Centre);
    };
    for (const Block& b : blocks)
        block(b);
    const double mid1 = row1 + h * 0.5, mid2 = row2 + h * 0.5;
    arrow(22, mid1, 38, mid1);
    arrow(146, mid1, 170, mid1);
    arrow(278, mid1, 302, mid1);
    arrow(356, row1 + h + 2, 356, row2 - 2);
    arrow(302, mid2, 278, mid2);
    arrow(170, mid2, 146, mid2);
    // Width feeds the mixer, which also takes the dry signal.
    const Box mixer{440, row2, 500, row2 + h};
    block(Block{mixer, "MIX", "equal power"});
    cairo_set_line_width(cr, 1.2);
    setColour(cr, theme::kHeading, 0.8);
    // The wet path goes down 20 units from Width's centre (x 92), across to the mixer's centre (x
    // 470), then up into the mixer's lower edge.
    cairo_move_to(cr, 92, row2 + h + 2);
    cairo_line_to(cr, 92, row2 + h + 22);
    cairo_line_to(cr, 470, row2 + h + 22);
    cairo_stroke(cr);
    arrow(470, row2 + h + 22, 470, row2 + h + 2);
    const double dash[] = {3, 3};
    // The dry path is dashed. It leaves the input line at x 22, passes over the top row at y 80
    // and comes down to just above the mixer. The dash is cleared before the arrow, so its head
    // and every later stroke are solid.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 22, mid1);
    cairo_line_to(cr, 22, 80);
    cairo_line_to(cr, 470, 80);
    cairo_line_to(cr, 470, row2 - 8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    arrow(470, row2 - 8, 470, row2 - 2);
    scaleText(cr, "dry", 476, 150, Align::Left);
    arrow(500 + 2, mid2, 528, mid2);
    setFont(cr, Face::Bold, 7);
    setColour(cr, theme::kLabel);
    drawText(cr, "IN", 22, mid1 + 18, Align::Centre, 1.0);
    drawText(cr, "OUT", 520, mid2 + 18, Align::Centre, 1.0);

    // Maker's plate.
    const Box plateBox{120, 330, 429, 420};
    well(cr, plateBox, 6);
    drawProductSign(cr, plateBox.left + 42, plateBox.centreY(), 0.62, 1.0);
    setFont(cr, Face::Bold, 11);
    setColour(cr, rgb(232, 235, 240));
    drawText(cr, "KVS OSTREL", plateBox.left + 84, plateBox.top + 30, Align::Left, 2.5);
    setFont(cr, Face::Regular, 7.5);
    setColour(cr, theme::kScale);
    drawText(cr, "Stereo reverb, 44.1 kHz internal engine", plateBox.left + 84, plateBox.top + 47,
             Align::Left);
    drawText(cr, "16 parameters, output meter, presets", plateBox.left + 84, plateBox.top + 60, Align::Left);
    drawText(cr, "Resampled to and from the host's rate", plateBox.left + 84, plateBox.top + 73, Align::Left);
}

} // namespace ostrel::artwork
