/*
 * Turns SVG shape markup into lists of sampled points. Element picks a branch by tag name: simple
 * shapes get their numbers through Length, while point lists and path data go through a
 * NumberStream, a cursor that moves forward as values are taken. Path runs a pen through the
 * commands and hands curves and arcs to the Sample functions, which append to the subpath in
 * progress. Unreadable input comes back as nullopt, with a message from Element when `error` is
 * set.
 */
#include "bookgen/svg_shape_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace BookGen {
namespace {

constexpr int kCurveSamples = 10;
constexpr double kPi = std::numbers::pi;

class NumberStream {
 public:
  explicit NumberStream(std::string_view text) : text_(text) {}

  void Skip() {
    while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ',')) ++at_;
  }
  bool AtNumber() {
    Skip();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }
  // A failed parse leaves the cursor in front of the number. The number ends where from_chars
  // stops, so "10-5" reads as 10 and then -5, and "1.5.5" as 1.5 and .5.
  bool Number(double& value) {
    if (!AtNumber()) return false;
    const char* begin = text_.data() + at_;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over by hand.
    if (*begin == '+') ++begin;
    const auto result = std::from_chars(begin, text_.data() + text_.size(), value);
    if (result.ec != std::errc()) return false;
    at_ = static_cast<size_t>(result.ptr - text_.data());
    return true;
  }
  // Arc flags may be written without separators ("a5 5 0 011 1").
  bool Flag(bool& value) {
    Skip();
    if (at_ >= text_.size() || (text_[at_] != '0' && text_[at_] != '1')) return false;
    value = text_[at_++] == '1';
    return true;
  }
  bool AtEnd() {
    Skip();
    return at_ >= text_.size();
  }
  char Command() {
    Skip();
    return at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) ? text_[at_++] : '\0';
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Appends the arc from p0 to p1 without p0 itself, by turning SVG's endpoint form into a center, a
// start angle t0 and a signed turn dt. A quarter circle of radius 1 from (1,0) to (0,1) with sweep
// set and large unset gives center (0,0), t0 = 0 and dt = pi/2.
void SampleArc(Polygon& out, Vec2 p0, double rx, double ry, double angle, bool large, bool sweep, Vec2 p1) {
  // A zero radius means a straight line, and equal endpoints leave no chord to find a center from,
  // so just the endpoint is added.
  if (rx == 0 || ry == 0 || p0 == p1) {
    out.push_back(p1);
    return;
  }
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double phi = angle * kPi / 180;
  const double cs = std::cos(phi);
  const double sn = std::sin(phi);
  const Vec2 half = (p0 - p1) * 0.5;
  const Vec2 q{cs * half.x + sn * half.y, -sn * half.x + cs * half.y};
  const double lambda = q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry);
  // Radii too short to span the endpoints are scaled up until they just reach: radius 1 over a
  // chord of 4 gives lambda 4, so both radii become 2.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * q.y * q.y - ry * ry * q.x * q.x;
  const double den = rx * rx * q.y * q.y + ry * ry * q.x * q.x;
  // After that scaling `num` is about zero and rounding can push it below, which the max keeps out
  // of the root.
  double k = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Two ellipses fit the endpoints, with centers on opposite sides of the chord; the flags choose
  // one.
  if (large == sweep) k = -k;
  const Vec2 cq{k * rx * q.y / ry, -k * ry * q.x / rx};
  const Vec2 center = Vec2{cs * cq.x - sn * cq.y, sn * cq.x + cs * cq.y} + (p0 + p1) * 0.5;
  const double t0 = std::atan2((q.y - cq.y) / ry, (q.x - cq.x) / rx);
  double dt = std::atan2((-q.y - cq.y) / ry, (-q.x - cq.x) / rx) - t0;
  // The difference of two atan2 angles can point the wrong way round, so a full turn is added or
  // taken off to make the sign of dt agree with sweep.
  if (sweep && dt < 0) dt += 2 * kPi;
  if (!sweep && dt > 0) dt -= 2 * kPi;
  // At most 15 degrees per step, so a quarter turn takes about six points, and never fewer than
  // two.
  const int samples = std::max(2, static_cast<int>(std::ceil(std::abs(dt) / (kPi / 12))));
  for (int i = 1; i <= samples; ++i) {
    const double t = t0 + dt * i / samples;
    const Vec2 e{rx * std::cos(t), ry * std::sin(t)};
    out.push_back(center + Vec2{cs * e.x - sn * e.y, sn * e.x + cs * e.y});
  }
}

void SampleCubic(Polygon& out, Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1) {
  // Starts at 1 because p0 is already the last point of the polygon; the last step has t = 1 and
  // lands on p1.
  for (int i = 1; i <= kCurveSamples; ++i) {
    const double t = static_cast<double>(i) / kCurveSamples;
    const double u = 1 - t;
    out.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t));
  }
}

void SampleQuad(Polygon& out, Vec2 p0, Vec2 c, Vec2 p1) {
  for (int i = 1; i <= kCurveSamples; ++i) {
    const double t = static_cast<double>(i) / kCurveSamples;
    out.push_back(p0 * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + p1 * (t * t));
  }
}

// An absent optional attribute gives 0, but one that is present and unreadable fails whether
// required or not. Takes "12" and "12px"; "12mm" or "50%" is refused.
std::optional<double> Length(const XmlElement& e, std::string_view key, std::string* error, bool required = true) {
  const std::string* text = e.Attribute(key);
  if (!text) {
    if (required && error) *error = "<" + e.name + "> has no " + std::string(key);
    return required ? std::nullopt : std::optional<double>(0.0);
  }
  double value = 0;
  std::string_view s = *text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  const std::string_view unit = s.substr(static_cast<size_t>(result.ptr - s.data()));
  if (result.ec != std::errc() || !(unit.empty() || unit == "px")) {
    if (error) *error = "<" + e.name + "> " + std::string(key) + "=\"" + *text + "\" is not a length in pixels";
    return std::nullopt;
  }
  return value;
}

std::optional<Polygon> Points(const XmlElement& e, std::string* error) {
  const std::string* text = e.Attribute("points");
  Polygon points;
  if (text) {
    NumberStream in(*text);
    double x = 0;
    double y = 0;
    while (in.Number(x)) {
      if (!in.Number(y)) break;
      points.push_back({x, y});
    }
    // Reading must have used up the whole text, so "0,0 5,0 x" fails. A lone last coordinate is
    // dropped: "0,0 5,0 9" gives two points.
    if (in.AtEnd() && points.size() >= 2) return points;
  }
  if (error) *error = "<" + e.name + "> has no readable points";
  return std::nullopt;
}

}  // namespace

bool SvgShapeReader::IsShape(std::string_view name) {
  return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "polygon" ||
         name == "polyline" || name == "line";
}

// An empty `d` counts as readable and gives an empty list. `command` keeps its value between
// rounds so that further numbers repeat the last command, while `previous` holds the upper-case
// letter just carried out.
std::optional<std::vector<Polygon>> SvgShapeReader::Path(std::string_view d) {
  std::vector<Polygon> done;
  Polygon current;
  Vec2 pen;
  Vec2 start;
  Vec2 lastControl;
  char previous = '\0';
  NumberStream in(d);
  const auto finish = [&] {
    // A move with nothing drawn after it leaves a single point, which is dropped.
    if (current.size() > 1) done.push_back(current);
    current.clear();
  };
  char command = '\0';
  while (!in.AtEnd()) {
    if (!in.AtNumber()) {
      command = in.Command();
      if (command == '\0') return std::nullopt;
      // Path data starts with a move.
      if (previous == '\0' && command != 'M' && command != 'm') return std::nullopt;
    } else if (command == '\0' || command == 'Z' || command == 'z') {
      // Numbers with no command to repeat: at the very start, or after a close, which takes none.
      return std::nullopt;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command));
    // Taken once per segment, so all pairs of a relative curve count from the point where that
    // segment began.
    const Vec2 origin = relative ? pen : Vec2{};
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    // Drawing on after a close without a move starts a new subpath at the pen, which Z put back on
    // the old start.
    if (current.empty() && upper != 'Z' && upper != 'M') current = {pen};
    double v[6];
    const auto read = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!in.Number(v[i])) return false;
      return true;
    };
    switch (upper) {
      case 'M':
        if (!read(2)) return std::nullopt;
        finish();
        pen = origin + Vec2{v[0], v[1]};
        start = pen;
        current = {pen};
        // Further pairs after a move are lines.
        command = relative ? 'l' : 'L';
        break;
      case 'L':
        if (!read(2)) return std::nullopt;
        pen = origin + Vec2{v[0], v[1]};
        current.push_back(pen);
        break;
      case 'H':
        if (!read(1)) return std::nullopt;
        pen.x = (relative ? pen.x : 0) + v[0];
        current.push_back(pen);
        break;
      case 'V':
        if (!read(1)) return std::nullopt;
        pen.y = (relative ? pen.y : 0) + v[0];
        current.push_back(pen);
        break;
      case 'C': {
        if (!read(6)) return std::nullopt;
        const Vec2 c1 = origin + Vec2{v[0], v[1]};
        const Vec2 c2 = origin + Vec2{v[2], v[3]};
        const Vec2 p = origin + Vec2{v[4], v[5]};
        SampleCubic(current, pen, c1, c2, p);
        lastControl = c2;
        pen = p;
        break;
      }
      case 'S': {
        if (!read(4)) return std::nullopt;
        const bool smooth = previous == 'C' || previous == 'S';
        // Mirrors the last control point through the pen: pen (10,0) and control (8,2) give
        // (12,-2). Without a cubic just before, the pen itself serves.
        const Vec2 c1 = smooth ? pen * 2 - lastControl : pen;
        const Vec2 c2 = origin + Vec2{v[0], v[1]};
        const Vec2 p = origin + Vec2{v[2], v[3]};
        SampleCubic(current, pen, c1, c2, p);
        lastControl = c2;
        pen = p;
        break;
      }
      case 'Q': {
        if (!read(4)) return std::nullopt;
        const Vec2 c = origin + Vec2{v[0], v[1]};
        const Vec2 p = origin + Vec2{v[2], v[3]};
        SampleQuad(current, pen, c, p);
        lastControl = c;
        pen = p;
        break;
      }
      case 'T': {
        if (!read(2)) return std::nullopt;
        const bool smooth = previous == 'Q' || previous == 'T';
        const Vec2 c = smooth ? pen * 2 - lastControl : pen;
        const Vec2 p = origin + Vec2{v[0], v[1]};
        SampleQuad(current, pen, c, p);
        lastControl = c;
        pen = p;
        break;
      }
      case 'A': {
        bool large = false;
        bool sweep = false;
        // The flags need their own reader, since Number would take "011" as one value.
        if (!read(3) || !in.Flag(large) || !in.Flag(sweep) || !in.Number(v[3]) || !in.Number(v[4])) return std::nullopt;
        const Vec2 p = origin + Vec2{v[3], v[4]};
        SampleArc(current, pen, v[0], v[1], v[2], large, sweep, p);
        pen = p;
        break;
      }
      case 'Z':
        finish();
        pen = start;
        break;
      default:
        return std::nullopt;
    }
    previous = upper;
  }
  finish();
  return done;
}

std::optional<std::vector<Polygon>> SvgShapeReader::Element(const XmlElement& e, std::string* error) {
  if (e.name == "path") {
    const std::string* d = e.Attribute("d");
    auto subpaths = d ? Path(*d) : std::nullopt;
    if (!subpaths && error) *error = "<path> has no readable d";
    return subpaths;
  }
  if (e.name == "rect") {
    const auto x = Length(e, "x", error, false);
    const auto y = Length(e, "y", error, false);
    const auto w = Length(e, "width", error);
    const auto h = Length(e, "height", error);
    // All are read before the check, so if several fail, `error` names the last of them.
    if (!x || !y || !w || !h) return std::nullopt;
    return std::vector<Polygon>{RectPolygon(*x, *y, *w, *h)};
  }
  if (e.name == "circle" || e.name == "ellipse") {
    const auto cx = Length(e, "cx", error, false);
    const auto cy = Length(e, "cy", error, false);
    const bool circle = e.name == "circle";
    const auto rx = Length(e, circle ? "r" : "rx", error);
    const auto ry = Length(e, circle ? "r" : "ry", error);
    if (!cx || !cy || !rx || !ry) return std::nullopt;
    return std::vector<Polygon>{EllipsePolygon({*cx, *cy}, *rx, *ry, 32)};
  }
  if (e.name == "polygon" || e.name == "polyline") {
    auto points = Points(e, error);
    if (!points) return std::nullopt;
    return std::vector<Polygon>{*points};
  }
  if (e.name == "line") {
    const auto x1 = Length(e, "x1", error, false);
    const auto y1 = Length(e, "y1", error, false);
    const auto x2 = Length(e, "x2", error, false);
    const auto y2 = Length(e, "y2", error, false);
    if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
    return std::vector<Polygon>{{{*x1, *y1}, {*x2, *y2}}};
  }
  if (error) *error = "<" + e.name + "> is not a shape";
  return std::nullopt;
}

}  // namespace BookGen
