#pragma once
#include <string>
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
  std::vector<MotifGroup> parts;
  std::vector<MotifGroup> base;  // at most one
  Bounds bounds;                 // all the parts

  bool Suits(const std::string& theme) const {
    for (const std::string& t : themes)
      if (t == theme) return true;
    return false;
  }
  // The shorter side of the smallest part: what a scene must scale up to stay grabbable.
  double SmallestPartSide() const;
};

}  // namespace BookGen
