#pragma once
// The pictures: the three preset designers' pictures (abstract, no names) and the About card.
#include "tools/artwork/ArtCanvas.h"

namespace ostrel::artwork {

// The product's sign: a ring sending out echoes to both sides, 2 x 41 units at scale 1.
void drawProductSign(cairo_t* cr, double cx, double cy, double scale, double alpha);

void drawRipplePicture(ArtCanvas& canvas); // designer 0: rings spreading on dark water
void drawMosaicPicture(ArtCanvas& canvas); // designer 1: a warm triangle mosaic, opaque
void drawEmblemPicture(ArtCanvas& canvas); // designer 2, the maker's own entry: the product sign
void drawAboutCard(ArtCanvas& canvas);
void drawModeDisplay(ArtCanvas& canvas, double width, double height, int frames);
void drawBadge(ArtCanvas& canvas, double width, double height);

} // namespace ostrel::artwork
