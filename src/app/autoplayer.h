#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_plan.h"
#include "engine/core/math.h"

namespace App {

class ContactSheet;
class ScriptHost;

// Plays levels one after another in one run, as a player would: every sticker is dragged from
// the tray onto its slot through the pointer (on a reversed picture each offered sticker is
// tapped off the picture instead), nested books are opened by tapping their doors
// and finished, comic-strip panels are filled as they unlock; then the win, the result screen
// and the saved progress are checked. Prints a line per level and stops at the first level it
// cannot finish, leaving a screenshot and the state line.
class Autoplayer {
 public:
  // `screen` is the frame's size in pixels; screenshots go into `outDir`.
  Autoplayer(ScriptHost& host, Engine::Vector2 screen, std::filesystem::path outDir);

  // The exit status: 0 when every level was won, 1 at a level not finished, 2 when
  // the plan asks for levels the content does not have. Each finished picture goes to
  // `sheet` when there is one.
  int Run(const AutoplayPlan& plan, ContactSheet* sheet);

  // Frames a drag of a sticker takes from the tray to its slot.
  static constexpr int kDragFrames = 8;
  // A sticker that comes back this often from its slot fails the level.
  static constexpr int kMisses = 3;
  // The area of the screen where the picture shows, as shares of the screen's width and
  // height, above the tray; a slot outside it is panned towards kPanTo of the height, at most
  // kPans times.
  static constexpr float kViewLeft = 0.04f;
  static constexpr float kViewTop = 0.06f;
  static constexpr float kPanTo = 0.38f;
  static constexpr int kPans = 4;
  // Game seconds a level may take: this, and as much again for each sticker.
  static constexpr double kLevelSeconds = 60;
  static constexpr double kStickerSeconds = 10;
  // Game seconds with nothing to pick up, no door to open and no win before the level fails.
  static constexpr double kIdleSeconds = 15;
  // Game seconds for a level to open, and for the result screen to follow the win.
  static constexpr double kScreenSeconds = 30;

 private:
  struct Outcome {
    enum class Kind { Won, Failed } kind = Kind::Won;
    std::string why;
  };

  Outcome Play(const AutoplayPlan::Level& level, ContactSheet* sheet);
  Outcome Open(const AutoplayPlan::Level& level);
  // Places every sticker; nothing when the level is won.
  std::optional<Outcome> PlaceAll();
  // Peels every sticker off a reversed picture: taps each sticker whose silhouette the tray
  // offers; nothing when the level is won.
  std::optional<Outcome> PeelAll();
  // Taps the sticker on the picture; the reason when it cannot be peeled.
  std::optional<std::string> PeelOff(int sticker);
  // Drags the sticker of visible tile `tile` onto its slot; the reason when it cannot.
  std::optional<std::string> DragToSlot(int tile, int sticker);
  // Runs frames until `done` holds, for at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  void Step(int frames = 1);
  bool OnScreen(Engine::Vector2 point) const;
  bool InBoardView(Engine::Vector2 point) const;
  // Drags the picture so that this screen point moves towards the middle of the view.
  void Pan(Engine::Vector2 point);
  std::string Line(const AutoplayPlan::Level& level, const Outcome& outcome) const;

  ScriptHost& host_;
  Engine::Vector2 screen_;
  std::filesystem::path outDir_;
  int64_t frames_ = 0;
  std::map<int, int> misses_;
};

}  // namespace App
