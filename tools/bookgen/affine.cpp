/*
 * Reads, combines and writes 2D affine maps in SVG transform syntax. Parse walks the text with one
 * cursor, turns each listed function into a step and folds the steps together with Then, starting
 * from the identity. Svg writes the result as a single matrix(), so a parsed list comes out
 * collapsed into one transform.
 */
#include "bookgen/affine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "bookgen/svg_number.h"

namespace BookGen {
namespace {

// Adding 0.0 turns a negative zero into plain 0, and rounding to five decimals hides float noise:
// the cosine of 90 degrees, about 6e-17, is written as 0.
std::string Precise(double value) {
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, std::round(value * 1e5) / 1e5 + 0.0);
  return std::string(text, result.ptr);
}

}  // namespace

Affine Affine::Then(const Affine& inner) const {
  return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,     a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

// The determinant is the factor by which areas grow, so its root is a length factor: Scale(2, 8)
// gives 4.
double Affine::Stretch() const { return std::sqrt(std::abs(a * d - b * c)); }

std::string Affine::Svg() const {
  return "matrix(" + Precise(a) + ' ' + Precise(b) + ' ' + Precise(c) + ' ' + Precise(d) + ' ' + SvgNumber(e) + ' ' +
         SvgNumber(f) + ')';
}

std::optional<Affine> Affine::Parse(std::string_view text) {
  Affine total;
  size_t at = 0;
  const auto skipSpace = [&] {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')) ++at;
  };
  while (true) {
    skipSpace();
    if (at >= text.size()) return total;
    const size_t nameStart = at;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    skipSpace();
    if (at >= text.size() || text[at] != '(') return std::nullopt;
    ++at;
    std::vector<double> args;
    while (true) {
      skipSpace();
      if (at < text.size() && text[at] == ')') {
        ++at;
        break;
      }
      double value = 0;
      const char* begin = text.data() + at;
      // from_chars does not accept a leading plus sign, which SVG numbers may carry.
      if (at < text.size() && text[at] == '+') ++begin;
      const auto result = std::from_chars(begin, text.data() + text.size(), value);
      if (result.ec != std::errc()) return std::nullopt;
      at = static_cast<size_t>(result.ptr - text.data());
      args.push_back(value);
    }
    const double rad = args.empty() ? 0 : args[0] * std::numbers::pi / 180;
    Affine step;
    if (name == "matrix" && args.size() == 6) {
      step = {args[0], args[1], args[2], args[3], args[4], args[5]};
    } else if (name == "translate" && (args.size() == 1 || args.size() == 2)) {
      step = Translate(args[0], args.size() == 2 ? args[1] : 0);
    } else if (name == "scale" && (args.size() == 1 || args.size() == 2)) {
      step = Scale(args[0], args.size() == 2 ? args[1] : args[0]);
    } else if (name == "rotate" && (args.size() == 1 || args.size() == 3)) {
      const Affine turn{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), 0, 0};
      // Read right to left: the centre moves to the origin, the turn happens there, and the centre
      // moves back.
      step = args.size() == 3 ? Translate(args[1], args[2]).Then(turn).Then(Translate(-args[1], -args[2])) : turn;
    } else if (name == "skewX" && args.size() == 1) {
      step = {1, 0, std::tan(rad), 1, 0, 0};
    } else if (name == "skewY" && args.size() == 1) {
      step = {1, std::tan(rad), 0, 1, 0, 0};
    } else {
      return std::nullopt;
    }
    // The new step goes on the inner side, so the last one listed meets the point first:
    // translate(10) scale(2) takes x = 1 to 12.
    total = total.Then(step);
  }
}

}  // namespace BookGen
