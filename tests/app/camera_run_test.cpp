// The board camera in the running game: pans and pinches stop at the picture's limits, and a
// level left for the background comes back with the camera where the player left it.
#include <cmath>
#include <string>

#include "game_run.h"

namespace {

struct View {
  double x = 0, y = 0, size = 0;
};

View CameraOf(const Engine::Json& state) {
  const Engine::Json& c = state.Get("camera");
  return {c.GetDouble("x"), c.GetDouble("y"), c.GetDouble("size")};
}

std::string Repeat(const std::string& step, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += step + ",";
  return out;
}

using CameraRun = GameRun;

// The books are 8 x 10 units; the window is 540 x 1170 pixels.
constexpr double kAspect = 540.0 / 1170.0;
constexpr double kPictureHalfWidth = 4;

TEST_F(CameraRun, PansAndPinchesStopAtThePicturesLimits) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  const std::string panLeft = R"({"op":"drag","from":[80,480],"to":[500,560]},{"op":"state"})";
  const std::string panRight = R"({"op":"drag","from":[500,560],"to":[80,480]},{"op":"state"})";
  const std::string script = R"([{"op":"wait","s":0.5},{"op":"state"},)" + panLeft + "," + panLeft + "," + panRight +
                             "," + panRight + R"(,{"op":"pinch","at":[270,500],"scale":4},{"op":"state"},)" +
                             Repeat(R"({"op":"pinch","at":[270,500],"scale":0.05})", 3) + R"({"op":"state"}])";
  for (const char* level : {"main:1", "main:6"}) {
    SCOPED_TRACE(level);
    std::filesystem::remove_all(dir / "data");
    Result r = Run(script, std::string("--level ") + level);
    ASSERT_EQ(r.status, 0) << Stderr();
    ASSERT_EQ(r.states.size(), 7u);
    const View start = CameraOf(r.states[0]);
    // Zoomed out as far as the picture allows: it fills the room between the HUD's bars,
    // so it can slide sideways only.
    EXPECT_LT(start.size, 9);
    EXPECT_GT(start.size, 5);
    const View left = CameraOf(r.states[1]), leftAgain = CameraOf(r.states[2]);
    EXPECT_LT(left.x, 0);
    EXPECT_NEAR(leftAgain.x, left.x, 1e-4) << "the second pan finds the camera at the edge";
    EXPECT_NEAR(left.y, start.y, 1e-4) << "no room to move up or down";
    const View right = CameraOf(r.states[3]), rightAgain = CameraOf(r.states[4]);
    EXPECT_NEAR(rightAgain.x, right.x, 1e-4);
    EXPECT_NEAR(right.x, -left.x, 1e-4) << "the picture is centred on the origin";
    // The view's edge stops just beyond the picture's, showing a sliver of its frame.
    const double edge = right.x + right.size * kAspect;
    EXPECT_GE(edge, kPictureHalfWidth);
    EXPECT_LT(edge, kPictureHalfWidth + 0.5);
    EXPECT_DOUBLE_EQ(CameraOf(r.states[5]).size, 3) << "a big spread stops at the closest zoom";
    EXPECT_NEAR(CameraOf(r.states[6]).size, start.size, 1e-4) << "pinching back stops at the picture's limit";
  }
}

TEST_F(CameraRun, AResumedLevelStartsAtTheSavedCamera) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result first = Run(R"([{"op":"wait","s":0.5},
      {"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},
      {"op":"pinch","at":[270,500],"scale":3},
      {"op":"drag","from":[150,400],"to":[350,500]},
      {"op":"state"},{"op":"pause"},{"op":"kill"}])",
                     "--level main:1");
  ASSERT_EQ(first.status, 0) << Stderr();
  ASSERT_EQ(first.states.size(), 1u);
  const View left = CameraOf(first.states[0]);
  EXPECT_EQ(first.states[0].GetInt("placed"), 1);
  EXPECT_LT(left.size, 5) << "zoomed in";
  EXPECT_LT(left.x, -0.1) << "panned";

  Result second = Run(R"([{"op":"wait","s":0.5},{"op":"state"}])", "--level main:1");
  ASSERT_EQ(second.status, 0) << Stderr();
  ASSERT_EQ(second.states.size(), 1u);
  EXPECT_EQ(second.states[0].GetInt("placed"), 1);
  const View back = CameraOf(second.states[0]);
  EXPECT_NEAR(back.x, left.x, 1e-4);
  EXPECT_NEAR(back.y, left.y, 1e-4);
  EXPECT_NEAR(back.size, left.size, 1e-4);
}

}  // namespace
