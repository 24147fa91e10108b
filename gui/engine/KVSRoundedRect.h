#pragma once
// Rounded rectangles drawn through any draw context, in the context's current colours.
// Nothing is drawn without a context.
#include "gui/engine/KVSEngineTypes.h"

class KVSDrawContext;

// A band as a clip inside the current clip: normalised and intersected with it. An empty result
// is a clip of zero size; an inverted one would be read as the area between the two.
KVSRect clipBandTo(const KVSRect& band, const KVSRect& clip);

// Four filled circles of diameter 2 x radius in the corners and two filled rectangles; always
// filled, whatever the style.
void fillRoundedRect(const KVSRect& rect, KVSDrawStyle style, KVSDrawContext* context, double radius);

// Any style, through clip rectangles: three bands without the corners, then the four corner
// squares each with the ellipse of that corner; the context's clip is restored afterwards.
void drawRoundedRectByClipping(const KVSRect& rect, KVSDrawStyle style, KVSDrawContext* context,
                               double radius);

// One closed polygon of 41 points: four arcs of eight steps each, with the end point of every
// arc doubled and the first point repeated at the end.
constexpr int kRoundedRectPoints = 41;
void roundedRectPolygon(const KVSRect& rect, double radius, KVSPoint points[kRoundedRectPoints]);
void drawRoundedRect(const KVSRect& rect, KVSDrawStyle style, KVSDrawContext* context, double radius);
