/*
 * Checks how an orthographic camera converts between screen pixels, viewport fractions and world
 * units, and how cameras are listed and chosen. Screen y runs down from the top left while
 * viewport and world y run up, so the conversions flip it. The tests change one input at a time,
 * such as screen size, position, rotation, viewport rectangle or target texture, and work out the
 * expected point by hand. The last two tests cover which camera counts as the main one and when a
 * destroyed camera leaves the list.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

// The z of the screen point is the distance from the camera, so with the camera at z = -10 a depth
// of 10 lands at world z = 0.
struct ViewCase {
  const char* name;
  int screenW, screenH;
  Vector3 cameraPos;
  float size;
  Vector3 screenPoint;  // pixels, top-left origin
  Vector3 worldPoint;   // where it lands
};
// Makes the test framework print the case name on failure instead of the raw bytes of the struct.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraConversionTest : public RenderFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraConversionTest, ScreenAndWorldRoundTrip) {
  const ViewCase& c = GetParam();
  backend->Resize(c.screenW, c.screenH);
  camera->transform()->SetPosition(c.cameraPos);
  camera->SetOrthographicSize(c.size);

  Vector3 w = camera->ScreenToWorldPoint(c.screenPoint);
  EXPECT_NEAR(w.x, c.worldPoint.x, 1e-4f);
  EXPECT_NEAR(w.y, c.worldPoint.y, 1e-4f);
  EXPECT_NEAR(w.z, c.worldPoint.z, 1e-4f);

  Vector3 s = camera->WorldToScreenPoint(c.worldPoint);
  // Pixel values run into the hundreds, so x and y get a wider tolerance here than the world
  // coordinates do.
  EXPECT_NEAR(s.x, c.screenPoint.x, 1e-3f);
  EXPECT_NEAR(s.y, c.screenPoint.y, 1e-3f);
  EXPECT_NEAR(s.z, c.screenPoint.z, 1e-4f);

  // The detour through the viewport has to reach the same world point as the direct conversion.
  Vector3 v = camera->ScreenToViewportPoint(c.screenPoint);
  Vector3 back = camera->ViewportToWorldPoint(v);
  EXPECT_NEAR(back.x, c.worldPoint.x, 1e-4f);
  EXPECT_NEAR(back.y, c.worldPoint.y, 1e-4f);
}

// In offsetCamera the point lies 20 pixels right of and 20 above the centre, one unit each way, so
// (3, -7) becomes (4, -6). portraitSmallSize shows 3 units over 300 pixels, which makes the screen
// one unit wide: its bottom left corner is 1.5 - 0.5 = 1 and 2 - 1.5 = 0.5. With depth zero the
// point stays on the camera's own plane.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        // 400x200 screen, size 5: 10 units tall, 20 wide, 20 pixels per unit.
        ViewCase{"centre", 400, 200, {0, 0, -10}, 5, {200, 100, 10}, {0, 0, 0}},
        ViewCase{"topLeft", 400, 200, {0, 0, -10}, 5, {0, 0, 10}, {-10, 5, 0}},
        ViewCase{"bottomRight", 400, 200, {0, 0, -10}, 5, {400, 200, 10}, {10, -5, 0}},
        ViewCase{"offsetCamera", 400, 200, {3, -7, -10}, 5, {220, 80, 10}, {4, -6, 0}},
        ViewCase{"portraitSmallSize", 100, 300, {1.5f, 2, -10}, 1.5f, {0, 300, 10}, {1, 0.5f, 0}},
        ViewCase{"depthZero", 200, 200, {0, 0, -10}, 1, {150, 50, 0}, {0.5f, 0.5f, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, ViewportHasItsOriginBottomLeft) {
  Vector3 v = camera->ScreenToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 1, 1e-6f);
  Vector3 corner = camera->ViewportToWorldPoint({1, 0, 10});
  EXPECT_NEAR(corner.x, 1, 1e-5f);
  EXPECT_NEAR(corner.y, -1, 1e-5f);
  Vector3 back = camera->WorldToViewportPoint({0.5f, 0.5f, 0});
  EXPECT_NEAR(back.x, 0.75f, 1e-5f);
  EXPECT_NEAR(back.y, 0.75f, 1e-5f);
}

TEST_F(RenderFixture, PartialViewportsConvertWithinTheirRect) {
  // The right half of a 200x200 screen: 100x200 pixels, aspect 0.5.
  camera->SetRect({0.5f, 0, 0.5f, 1});
  Rect px = camera->pixelRect();
  EXPECT_EQ(px, (Rect{100, 0, 100, 200}));
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  // Screen points stay in full screen pixels: 150 is the middle of the rectangle from 100 to 200,
  // hence world x = 0. The half width is 1 * 0.5, so world x = 0.5 falls on the right edge at 200.
  Vector3 w = camera->ScreenToWorldPoint({150, 100, 10});
  EXPECT_NEAR(w.x, 0, 1e-5f);
  Vector3 s = camera->WorldToScreenPoint({0.5f, 1, 0});
  EXPECT_NEAR(s.x, 200, 1e-4f);
  EXPECT_NEAR(s.y, 0, 1e-4f);

  // The bottom quarter, counted from the bottom like the world's y.
  camera->SetRect({0, 0, 1, 0.25f});
  // The height is 0.25 * 200 = 50, and a top-left origin puts its upper edge at 200 - 50 = 150.
  EXPECT_EQ(camera->pixelRect(), (Rect{0, 150, 200, 50}));
}

TEST_F(RenderFixture, RotatedCameraTurnsTheView) {
  camera->transform()->SetEulerAngles({0, 0, 90});
  // With the camera's up pointing along world -x, the top of the screen looks at -x.
  Vector3 w = camera->ScreenToWorldPoint({100, 0, 10});
  EXPECT_NEAR(w.x, -1, 1e-4f);
  EXPECT_NEAR(w.y, 0, 1e-4f);
  Vector3 s = camera->WorldToScreenPoint(w);
  EXPECT_NEAR(s.x, 100, 1e-3f);
  EXPECT_NEAR(s.y, 0, 1e-3f);
}

// The texture's size replaces the screen's for aspect and conversions: 300 / 100 = 3, so the top
// right corner is 3 units right and 1 up.
TEST_F(RenderFixture, TargetTextureSetsTheAspect) {
  camera->SetTargetTexture(std::make_shared<RenderTexture>(300, 100));
  EXPECT_FLOAT_EQ(camera->aspect(), 3);
  Vector3 w = camera->ScreenToWorldPoint({300, 0, 10});
  EXPECT_NEAR(w.x, 3, 1e-5f);
  EXPECT_NEAR(w.y, 1, 1e-5f);
}

// Walks down the order of choice by removing one candidate at a time. An enabled camera with the
// tag wins even if it was made last; without one, the earliest camera that is enabled on an active
// object is taken, and null is the answer when none remains.
TEST_F(RenderFixture, MainCameraPrefersTheTagThenTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);

  camera->gameObject()->SetTag("Untagged");
  GameObject* third = GameObject::Create("Tagged");
  third->SetTag("MainCamera");
  auto* tagged = third->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);

  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), camera);  // untagged now, but made first
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// The camera leaves the list as soon as Destroy is called, before the deferred removal runs. The
// flush afterwards must not take out another entry.
TEST_F(RenderFixture, DestroyedCamerasLeaveTheList) {
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  Destroy(other);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  World::Get().FlushDestroyed();
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace Engine::RenderTest
