#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/affine.h"
#include "bookgen/bounds.h"
#include "bookgen/polygon.h"
#include "bookgen/vec2.h"

namespace BookGen {

// One group of a motif's drawing: its markup as drawn (without its id) and its outline in
// the motif's own pixels.
struct MotifGroup {
  Affine frame;        // the transforms of the groups around it in the drawing
  std::string markup;  // the whole <g> element
  std::vector<Polygon> silhouette;  // filled closed shapes
  Bounds bounds;                    // every shape
  Bounds ink;                       // with the outlines' width
};

// A drawn thing a scene is made of (a cat, a bus, an apple tree), read from
// <category>/<name>.svg and its sidecar <name>.json. Each part becomes one sticker.
struct Motif {
  // The open room (pixels from the roomiest spot to the edge) a part needs on the page for its
  // two-digit number to read at the level's start on a 540x1170 phone.
  static constexpr double kNumberRoom = 26;
  // How far past its largest size a motif may grow to give its numbers that room.
  static constexpr double kNumberGrowth = 1.25;

  std::string file;  // the drawing's path, for messages
  std::string name;
  std::string title;
  std::string plural;
  std::string category;
  Vec2 anchor;  // the point that stands on its line, in the drawing's pixels
  double minHeight = 0;
  double maxHeight = 0;
  std::string place;
  std::vector<std::string> themes;
  bool flip = false;
  // At most one in a scene (a sun, a moon, a rainbow): it also takes the place of the sun or
  // moon the sky is painted with.
  bool once = false;
  // The lights ("day", "dawn", "dusk", "night") an outdoor scene may show it in; empty: any.
  std::vector<std::string> lights;
  std::vector<MotifGroup> parts;
  std::vector<MotifGroup> base;  // at most one
  Bounds bounds;                 // all the parts
  // The radius of the roomiest open spot of the pokiest part (where the parts over it leave
  // it open), in the drawing's pixels: the room its slot's number gets.
  double smallestRoom = 0;

  bool Suits(const std::string& theme) const {
    for (const std::string& t : themes)
      if (t == theme) return true;
    return false;
  }
  bool ShowsIn(std::string_view light) const {
    if (lights.empty()) return true;
    for (const std::string& l : lights)
      if (l == light) return true;
    return false;
  }
  // The shorter side of the smallest part: what a scene must scale up to stay grabbable.
  double SmallestPartSide() const;
  // The smallest scale at which every part's number has its room.
  double NumberScale() const { return smallestRoom > 0 ? kNumberRoom / smallestRoom : 0.0; }
  // Whether that scale stays near the motif's sizes; a motif whose numbers would need it drawn
  // far larger is left out of scenes.
  bool ShowsItsNumbers() const {
    return smallestRoom > 0 && NumberScale() * bounds.Height() <= maxHeight * kNumberGrowth;
  }
  // Works out smallestRoom from the parts' silhouettes, on a grid of `cell` pixels.
  double SmallestOpenRoom(double cell = 2) const;
};

}  // namespace BookGen
