#pragma once
#include <vector>

#include "bookgen/canvas.h"
#include "bookgen/color.h"
#include "bookgen/palette.h"
#include "bookgen/path_data.h"
#include "bookgen/polygon.h"
#include "bookgen/rng.h"

// Small drawing pieces the book families share.
namespace BookGen {

// A filled, outlined tile with a lighter inset so flat mosaics still read as glossy pieces.
void DrawTile(Canvas& canvas, const Polygon& tile, Color color);

// A puffy cloud whose flat bottom sits on `baseline`, centred on `centerX`.
PathData CloudPath(double centerX, double baseline, double width, double height);
Polygon StarPolygon(Vec2 center, double outer, double inner, int points, double rotation);
Polygon HeartPolygon(Vec2 center, double size);

// Flat background: a pastel wash with soft dots of a lighter tint.
void PastelBackdrop(Canvas& canvas, Rng& rng, Color pastel);
// Sky above, gentle hill from `groundY` down.
void SkyBackdrop(Canvas& canvas, Rng& rng, Color sky, Color ground, double groundY);

// Pieces that share an edge: two corners of one lie on the other's boundary, within `tolerance`.
std::vector<std::vector<int>> Neighbours(const std::vector<Polygon>& pieces, double tolerance = 1.5);
// Colour indices in [0, colors) with no two neighbours alike where the palette allows,
// varied by `rng` so books with the same layout still differ.
std::vector<int> ColorGraph(const std::vector<std::vector<int>>& neighbours, int colors, Rng& rng);

}  // namespace BookGen
