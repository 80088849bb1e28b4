/*
 * Builds the list of picture families that the generator chooses from. The objects are
 * function-local statics, made on the first call and kept until the program ends, so pointers and
 * references to them stay valid.
 */
#include "bookgen/book_family.h"

#include "bookgen/balloon_sky.h"
#include "bookgen/checker_heart.h"
#include "bookgen/concentric_rainbow.h"
#include "bookgen/fish_bowl.h"
#include "bookgen/flower_wedges.h"
#include "bookgen/hexagon_mosaic.h"
#include "bookgen/house_row.h"
#include "bookgen/quilt.h"
#include "bookgen/stained_glass.h"
#include "bookgen/striped_egg.h"
#include "bookgen/triangle_mosaic.h"

namespace BookGen {

std::span<const BookFamily* const> BookFamily::All() {
  static const HexagonMosaic honeycomb;
  static const TriangleMosaic triangles;
  static const StainedGlass stainedGlass;
  static const FlowerWedges flower;
  static const StripedEgg egg;
  static const Quilt quilt;
  static const ConcentricRainbow rainbow;
  static const CheckerHeart heart;
  static const HouseRow houses;
  static const BalloonSky balloons;
  static const FishBowl fishBowl;
  // Positions count: the generator picks families by index, so inserting or reordering entries
  // gives existing levels other pictures.
  static const BookFamily* const families[] = {&honeycomb, &triangles, &stainedGlass, &flower, &egg,   &quilt,
                                               &rainbow,   &heart,     &houses,       &balloons, &fishBowl};
  return families;
}

}  // namespace BookGen
