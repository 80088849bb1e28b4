/*
 * Computes exact distances by splitting the problem by axis. The grid starts with 0 on seeds and a
 * huge value elsewhere; one pass over columns and one over rows replace each line with its squared
 * distance transform, and the square root is taken only at the end. Both passes share the same
 * scratch vectors.
 */
#include "distance_field.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Bookc {
namespace {

// Finite on purpose: subtracting two infinities in intersect would give NaN.
constexpr double kFar = 1e20;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher: the lower envelope
// of the parabolas rooted at each sample). Reads `f`, writes `d`.
void Transform1D(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
  const int n = static_cast<int>(f.size());
  // Position where the parabolas rooted at q and p cross. For seeds at 3 and 0 this is 9 / 6 =
  // 1.5, the midpoint.
  auto intersect = [&f](int q, int p) {
    return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
  };
  // v[0..k] holds the roots of the envelope from left to right, and v[k] is lowest between z[k]
  // and z[k + 1].
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s = intersect(q, v[k]);
    // Drops parabolas that the new one hides completely. The minus infinity in z[0] stops this
    // before k goes below 0.
    while (s <= z[k]) {
      --k;
      s = intersect(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const double dq = q - v[k];
    d[q] = dq * dq + f[v[k]];
  }
}

}  // namespace

Plane DistanceField(int width, int height, const std::vector<uint8_t>& seeds, bool edgeIsSeed) {
  // A one-pixel ring of seeds stands for the space around the grid.
  const int pad = edgeIsSeed ? 1 : 0;
  const int w = width + 2 * pad, h = height + 2 * pad;
  std::vector<double> grid(static_cast<size_t>(w) * h, edgeIsSeed ? 0.0 : kFar);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      grid[static_cast<size_t>(y + pad) * w + x + pad] = seeds[static_cast<size_t>(y) * width + x] ? 0.0 : kFar;

  const int n = std::max(w, h);
  // z needs one more entry than the longest line because z[k + 1] is written too.
  std::vector<double> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  for (int x = 0; x < w; ++x) {
    f.resize(static_cast<size_t>(h));
    d.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    Transform1D(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
  }
  // Adds the horizontal part to the column results: a lone seed 3 across and 4 down leaves 16,
  // then 16 + 9 = 25, distance 5.
  for (int y = 0; y < h; ++y) {
    f.assign(grid.begin() + static_cast<ptrdiff_t>(y) * w, grid.begin() + static_cast<ptrdiff_t>(y + 1) * w);
    d.resize(static_cast<size_t>(w));
    Transform1D(f, d, v, z);
    std::copy(d.begin(), d.end(), grid.begin() + static_cast<ptrdiff_t>(y) * w);
  }

  Plane out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.at(x, y) = static_cast<float>(std::sqrt(grid[static_cast<size_t>(y + pad) * w + x + pad]));
  return out;
}

std::vector<uint8_t> OutsideSeeds(const Plane& mask) {
  std::vector<uint8_t> seeds(mask.v.size());
  for (size_t i = 0; i < seeds.size(); ++i) seeds[i] = mask.v[i] < 0.5f;
  return seeds;
}

std::vector<uint8_t> InsideSeeds(const Plane& mask) {
  std::vector<uint8_t> seeds(mask.v.size());
  for (size_t i = 0; i < seeds.size(); ++i) seeds[i] = mask.v[i] >= 0.5f;
  return seeds;
}

}  // namespace Bookc
