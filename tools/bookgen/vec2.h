/*
 * Provides a plain two-number value for points and directions, with the arithmetic that the
 * drawing code builds on.
 */
#pragma once
#include <cmath>

namespace BookGen {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;

  double Length() const { return std::hypot(x, y); }
  // The angle is in radians; with y pointing down, growing angles turn clockwise on screen.
  static Vec2 Polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }
  static Vec2 Lerp(Vec2 a, Vec2 b, double t) { return a + (b - a) * t; }
};

// The sign tells which side of a the vector b lies on, and zero means they are parallel.
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

}  // namespace BookGen
