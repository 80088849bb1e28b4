/*
 * Records each drawing command twice: as SVG text in d_ and as sampled points in current_. A
 * finished or abandoned subpath moves to done_, and Subpaths returns both. The two records must be
 * extended together, or measured shapes would no longer match what is drawn.
 */
#include "bookgen/path_data.h"

#include <cmath>
#include <numbers>

#include "bookgen/svg_number.h"

namespace BookGen {
namespace {

constexpr int kCurveSamples = 12;

}  // namespace

void PathData::Emit(char command, std::initializer_list<Vec2> points) {
  if (!d_.empty()) d_ += ' ';
  d_ += command;
  bool first = true;
  for (Vec2 p : points) {
    if (!first) d_ += ' ';
    first = false;
    d_ += SvgNumber(p.x);
    d_ += ',';
    d_ += SvgNumber(p.y);
  }
}

PathData& PathData::MoveTo(Vec2 p) {
  // A subpath left open is kept, not lost, when the next one starts.
  if (!current_.empty()) done_.push_back(current_);
  current_ = {p};
  Emit('M', {p});
  return *this;
}

PathData& PathData::LineTo(Vec2 p) {
  current_.push_back(p);
  Emit('L', {p});
  return *this;
}

PathData& PathData::QuadTo(Vec2 control, Vec2 p) {
  // With no current point the curve starts at its own end point, which avoids calling back() on an
  // empty vector.
  const Vec2 start = current_.empty() ? p : current_.back();
  // Starts at 1 because the start point is already stored; i = 12 lands on p.
  for (int i = 1; i <= kCurveSamples; ++i) {
    const double t = static_cast<double>(i) / kCurveSamples;
    current_.push_back(start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + p * (t * t));
  }
  Emit('Q', {control, p});
  return *this;
}

PathData& PathData::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  const Vec2 start = current_.empty() ? p : current_.back();
  for (int i = 1; i <= kCurveSamples; ++i) {
    const double t = static_cast<double>(i) / kCurveSamples;
    const double u = 1 - t;
    current_.push_back(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  Emit('C', {c1, c2, p});
  return *this;
}

PathData& PathData::ArcTo(Vec2 center, double radius, double a0, double a1) {
  const Vec2 end = center + Vec2::Polar(radius, a1);
  const double sweep = a1 - a0;
  // One sample per 7.5 degrees, so a quarter turn gets about 12, and never fewer than 2.
  const int samples = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 24))));
  for (int i = 1; i <= samples; ++i) current_.push_back(center + Vec2::Polar(radius, a0 + sweep * i / samples));
  // SVG cannot draw a full circle with one arc; callers split those.
  if (!d_.empty()) d_ += ' ';
  d_ += 'A';
  // The flags are large-arc, set only above half a turn, and sweep, set when the angle grows. A
  // half circle therefore writes 0 and 1.
  d_ += SvgNumber(radius) + ',' + SvgNumber(radius) + " 0 " + (std::abs(sweep) > std::numbers::pi ? "1" : "0") + ' ' +
        (sweep > 0 ? "1" : "0") + ' ' + SvgNumber(end.x) + ',' + SvgNumber(end.y);
  return *this;
}

PathData& PathData::Close() {
  if (!current_.empty()) {
    done_.push_back(current_);
    // Emptying current_ stops Subpaths from returning this outline twice.
    current_.clear();
  }
  d_ += " Z";
  return *this;
}

std::vector<Polygon> PathData::Subpaths() const {
  std::vector<Polygon> all = done_;
  if (!current_.empty()) all.push_back(current_);
  return all;
}

}  // namespace BookGen
