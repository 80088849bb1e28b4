// The compass's time ring: relit in place, it shows exactly what a ring lit straight to
// that angle shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "playscreen/powerups/compass_ring.h"

namespace {

using Sticker::UI::CompassRing;

constexpr int kSize = 200;

const std::vector<uint32_t>& Pixels(const CompassRing& ring) { return ring.Sprite()->texture()->pixels(); }

CompassRing LitStraightTo(int degrees) {
  CompassRing ring(kSize);
  ring.SetLitDegrees(degrees);
  return ring;
}

struct RelightCase {
  std::string name;
  std::vector<int> steps;
};

TEST(CompassRing, RelitInAnyOrderMatchesARingLitStraightToTheLastAngle) {
  const RelightCase cases[] = {
      {"ticking down one degree at a time", {359, 358, 357, 356, 355}},
      {"down to nothing", {300, 120, 1, 0}},
      {"back up after going down", {90, 10, 200, 359, 360}},
      {"jumping across the top", {0, 360, 0, 45}},
      {"the same angle twice", {180, 180}},
      {"out of range both ways", {-20, 400, 37}},
  };
  for (const RelightCase& c : cases) {
    CompassRing ring(kSize);
    for (int degrees : c.steps) {
      ring.SetLitDegrees(degrees);
      EXPECT_EQ(Pixels(ring), Pixels(LitStraightTo(degrees))) << c.name << ", at " << degrees;
    }
  }
}

struct LitCase {
  int x, y;  // a pixel in the middle of the band
  int degrees;
  bool lit;
};

TEST(CompassRing, LightsClockwiseFromTheTop) {
  // The band runs at 88 pixels from the centre; these pixels sit just past 12, 3, 6 and 9
  // o'clock on screen (texture rows run down).
  const LitCase cases[] = {
      {100, 11, 0, false}, {100, 11, 1, true},    {188, 99, 89, false}, {188, 99, 90, true},
      {99, 188, 180, false}, {99, 188, 181, true}, {11, 100, 269, false}, {11, 100, 270, true},
      {11, 100, 360, true}, {100, 11, -5, false},  {188, 99, 999, true},
  };
  for (const LitCase& c : cases) {
    const uint32_t pixel = Pixels(LitStraightTo(c.degrees))[static_cast<size_t>(c.y) * kSize + c.x];
    EXPECT_EQ(Engine::Texture::Unpack(pixel).a > 0.9f, c.lit) << c.x << "," << c.y << " at " << c.degrees;
    EXPECT_GT(Engine::Texture::Unpack(pixel).a, 0.2f) << "the band is drawn lit or dim, never left out";
  }
}

TEST(CompassRing, RelightingKeepsItsSpriteAndTellsTheBackendsThePixelsChanged) {
  CompassRing ring(kSize);
  const auto sprite = ring.Sprite();
  const uint64_t before = sprite->texture()->version();
  ring.SetLitDegrees(200);
  EXPECT_EQ(ring.Sprite(), sprite);
  EXPECT_GT(sprite->texture()->version(), before);
  EXPECT_EQ(ring.LitDegrees(), 200);
}

}  // namespace
