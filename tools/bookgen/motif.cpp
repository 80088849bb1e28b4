#include "bookgen/motif.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace BookGen {

double Motif::SmallestPartSide() const {
  double smallest = std::numeric_limits<double>::infinity();
  for (const MotifGroup& part : parts) smallest = std::min({smallest, part.bounds.Width(), part.bounds.Height()});
  return smallest;
}

namespace {

// The grid cells whose centres the polygon holds (even-odd), set to `value`, row by row.
void Fill(const Polygon& polygon, const Bounds& grid, double cell, int columns, int rows, std::vector<uint8_t>& cells,
          uint8_t value) {
  std::vector<double> crossings;
  for (int r = 0; r < rows; ++r) {
    const double y = grid.minY + (r + 0.5) * cell;
    crossings.clear();
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
      const Vec2 a = polygon[j], b = polygon[i];
      if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const int c0 = std::max(0, static_cast<int>(std::ceil((crossings[k] - grid.minX) / cell - 0.5)));
      const int c1 = std::min(columns - 1, static_cast<int>(std::floor((crossings[k + 1] - grid.minX) / cell - 0.5)));
      for (int c = c0; c <= c1; ++c) cells[static_cast<size_t>(r * columns + c)] = value;
    }
  }
}

}  // namespace

double Motif::SmallestOpenRoom(double cell) const {
  double smallest = std::numeric_limits<double>::infinity();
  for (size_t p = 0; p < parts.size(); ++p) {
    // One empty cell all round, so the edge of the grid is outside the part.
    const Bounds grid = parts[p].bounds.Grown(cell);
    const int columns = std::max(1, static_cast<int>(std::ceil(grid.Width() / cell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(grid.Height() / cell)));
    std::vector<uint8_t> inside(static_cast<size_t>(columns * rows), 0);
    for (const Polygon& shape : parts[p].silhouette) {
      std::vector<uint8_t> one(inside.size(), 0);
      Fill(shape, grid, cell, columns, rows, one, 1);
      for (size_t i = 0; i < inside.size(); ++i) inside[i] |= one[i];
    }
    // The parts drawn later lie over this one and take its room.
    for (size_t q = p + 1; q < parts.size(); ++q)
      for (const Polygon& shape : parts[q].silhouette) {
        std::vector<uint8_t> one(inside.size(), 0);
        Fill(shape, grid, cell, columns, rows, one, 1);
        for (size_t i = 0; i < inside.size(); ++i)
          if (one[i]) inside[i] = 0;
      }
    // Distance to the nearest cell outside, in cells (two chamfer passes, diagonal steps at
    // the square root of two: within a few percent of the true distance).
    constexpr double kFar = 1e9, kDiagonal = 1.41421356;
    std::vector<double> d(inside.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = inside[i] ? kFar : 0;
    auto at = [&](int c, int r) -> double& { return d[static_cast<size_t>(r * columns + c)]; };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        double& v = at(c, r);
        if (v == 0) continue;
        if (c > 0) v = std::min(v, at(c - 1, r) + 1);
        if (r > 0) v = std::min(v, at(c, r - 1) + 1);
        if (c > 0 && r > 0) v = std::min(v, at(c - 1, r - 1) + kDiagonal);
        if (c + 1 < columns && r > 0) v = std::min(v, at(c + 1, r - 1) + kDiagonal);
      }
    double roomiest = 0;
    for (int r = rows - 1; r >= 0; --r)
      for (int c = columns - 1; c >= 0; --c) {
        double& v = at(c, r);
        if (v == 0) continue;
        if (c + 1 < columns) v = std::min(v, at(c + 1, r) + 1);
        if (r + 1 < rows) v = std::min(v, at(c, r + 1) + 1);
        if (c + 1 < columns && r + 1 < rows) v = std::min(v, at(c + 1, r + 1) + kDiagonal);
        if (c > 0 && r + 1 < rows) v = std::min(v, at(c - 1, r + 1) + kDiagonal);
        roomiest = std::max(roomiest, v);
      }
    smallest = std::min(smallest, roomiest * cell);
  }
  return parts.empty() ? 0 : smallest;
}

}  // namespace BookGen
