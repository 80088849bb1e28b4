/*
 * Drives the running game through pointer input and polls the board to learn what came of it. Run
 * waits for the first screen, expands the plan and hands the levels one at a time to Play, which
 * opens a level, clears it by dragging or tapping, then waits for the result screen and checks the
 * saved progress. Waiting goes through RunUntil and Step, so time here is counted in frames and
 * not by the clock. Failures travel up as a reason, from DragToSlot or PeelOff through PlaceAll or
 * PeelAll to Run, which turns them into an exit status.
 */
#include "app/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay_board.h"
#include "app/contact_sheet.h"
#include "app/script.h"
#include "progression/flow/scene_flow.h"
#include "progression/model/chapter.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"

namespace App {

namespace {

std::string Point(Engine::Vector2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

std::string Seconds(int64_t frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(frames) * Script::kFrame);
  return text;
}

// An unknown mode and one without a chapter both count as 0 levels, which the plan reports as "no
// levels" when the mode was named, and passes over under "all".
int64_t LevelCount(const std::string& mode) {
  const Sticker::LevelMode* m = Sticker::LevelMode::FindById(mode);
  return m && m->Chapter() ? m->Chapter()->LevelCount() : 0;
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed per line, so progress shows as it happens even when the output goes to a pipe or a
  // file, where stdout is normally buffered in blocks.
  std::fflush(stdout);
}

}  // namespace

Autoplayer::Autoplayer(ScriptHost& host, Engine::Vector2 screen, std::filesystem::path outDir)
    : host_(host), screen_(screen), outDir_(std::move(outDir)) {}

int Autoplayer::Run(const AutoplayPlan& plan, ContactSheet* sheet) {
  // The level counts are known once the game has started and shows its first screen.
  if (!RunUntil([] { return AutoplayBoard::IsPlaying(Sticker::LevelSelection::SelectedMode().id,
                                                     Sticker::LevelSelection::SelectedLevel()) ||
                        AutoplayBoard::LoadFailed(Sticker::LevelSelection::SelectedMode().id,
                                                  Sticker::LevelSelection::SelectedLevel()); },
                kScreenSeconds)) {
    std::fprintf(stderr, "stickerbook: --autoplay: the game did not start\n");
    return 1;
  }
  std::string why;
  const auto levels = plan.Levels(LevelCount, &why);
  if (!levels) {
    std::fprintf(stderr, "stickerbook: --autoplay: %s\n", why.c_str());
    return 2;
  }
  int won = 0;
  int64_t total = 0;
  for (const AutoplayPlan::Level& level : *levels) {
    const Outcome outcome = Play(level, sheet);
    // Failed levels count too. Play sets frames_ back to 0 for each level, so it must be read
    // before the next one starts, and the frames spent waiting for the game to start are not in
    // the total.
    total += frames_;
    Print(Line(level, outcome));
    if (outcome.kind == Outcome::Kind::Won) ++won;
    if (outcome.kind != Outcome::Kind::Failed) continue;
    const std::string file = "autoplay-" + level.mode + "-" + std::to_string(level.level) + ".png";
    std::string shot;
    // `shot` first receives the reason from the host when the screenshot fails, and is then
    // rewritten into the text for the line below.
    if (host_.Screenshot(file, &shot))
      shot = "screenshot " + (outDir_ / file).string();
    else
      shot = "no screenshot: " + shot;
    Print("autoplay: stopped at " + level.mode + " " + std::to_string(level.level) + " (" + shot + "); the state:");
    host_.PrintState();
    return 1;
  }
  Print("autoplay: " + std::to_string(won) + " levels won in " +
        Seconds(total) + " of play");
  return 0;
}

Autoplayer::Outcome Autoplayer::Play(const AutoplayPlan::Level& level, ContactSheet* sheet) {
  frames_ = 0;
  // Misses are counted per sticker number, and the numbers start again in each level, so old
  // counts would make a new level fail too early.
  misses_.clear();
  // Won from Open means only that the level is open and ready; Failed ends the level here with
  // Open's reason.
  if (Outcome opened = Open(level); opened.kind != Outcome::Kind::Won) return opened;
  if (auto failed = AutoplayBoard::IsReverse() ? PeelAll() : PlaceAll()) return *failed;
  if (!RunUntil(AutoplayBoard::IsResultShowing, kScreenSeconds))
    return {Outcome::Kind::Failed, "won, but the result screen did not show"};
  if (!AutoplayBoard::IsLevelSaved(level.mode, level.level))
    return {Outcome::Kind::Failed, "won, but the saved progress does not hold the finished level"};
  if (sheet) sheet->Add(level.mode, level.level, AutoplayBoard::Title(), AutoplayBoard::Picture());
  return {};
}

Autoplayer::Outcome Autoplayer::Open(const AutoplayPlan::Level& level) {
  const std::string& mode = level.mode;
  const int64_t n = level.level;
  // The first screen may already show the level as a new player finds it.
  const bool fresh = AutoplayBoard::IsPlaying(mode, n) && AutoplayBoard::Placed() == 0 && !AutoplayBoard::IsWon();
  if (!fresh) {
    const Sticker::LevelMode& m = *Sticker::LevelMode::FindById(mode);
    // The old progress is cleared before the level is opened again, so that it starts with nothing
    // placed and the later check of the saved progress cannot be met by an earlier win.
    Sticker::UserData::ResetLevel(m, n);
    Sticker::LevelSelection::Select(m, n);
    // A page still turning refuses the change; it is asked again on the next frame.
    if (!RunUntil([] { return Sticker::SceneFlow::ReloadGame(); }, kScreenSeconds))
      return {Outcome::Kind::Failed, "the game screen could not be opened again"};
    // Waits for the change to begin. Without this the screen being left, which may show this same
    // level, could satisfy the next wait at once. The result is ignored: if no change is seen
    // within a second, the next wait decides.
    RunUntil(AutoplayBoard::IsChangingScreen, 1);
  }
  if (!RunUntil([&] { return AutoplayBoard::IsPlaying(mode, n) || AutoplayBoard::LoadFailed(mode, n); },
                kScreenSeconds))
    return {Outcome::Kind::Failed, "the level did not open"};
  if (AutoplayBoard::LoadFailed(mode, n)) return {Outcome::Kind::Failed, "the level did not load"};
  return {};
}

std::optional<Autoplayer::Outcome> Autoplayer::PlaceAll() {
  // A level with 12 stickers may take 60 + 10 * 12 = 180 game seconds.
  const double limit = kLevelSeconds + kStickerSeconds * AutoplayBoard::Total();
  int64_t idle = 0;
  std::map<int, int> knocks;
  while (!AutoplayBoard::IsWon()) {
    if (frames_ * Script::kFrame > limit) return Outcome{Outcome::Kind::Failed, "not won after " + Seconds(frames_)};
    const std::vector<int> tiles = AutoplayBoard::PickableTiles();
    // A sticker of the picture in front is dragged; one of a closed nested book first
    // opens its book.
    std::optional<int> door;
    // `tile` is the place in the tray and `tiles[tile]` the sticker there; negative entries are
    // skipped. The search stops at the first sticker that can be dragged now, and remembers the
    // first door met on the way in case there is none. A draggable sticker therefore goes before
    // opening a book.
    int tile = 0;
    for (; tile < static_cast<int>(tiles.size()); ++tile) {
      if (tiles[tile] < 0) continue;
      if (AutoplayBoard::IsInShownBook(tiles[tile])) break;
      if (!door) door = AutoplayBoard::DoorOf(tiles[tile]);
    }
    if (tile < static_cast<int>(tiles.size())) {
      idle = 0;
      if (auto why = DragToSlot(tile, tiles[tile])) return Outcome{Outcome::Kind::Failed, *why};
      continue;
    }
    if (!door && AutoplayBoard::TakesMoves()) door = AutoplayBoard::NestedBookToOpen();
    if (door) {
      idle = 0;
      // Three taps on the same door are allowed and the fourth attempt fails the level. The counts
      // last for the whole level and are not cleared when the book opens.
      if (++knocks[*door] > kMisses)
        return Outcome{Outcome::Kind::Failed, "the nested book of sticker-" + std::to_string(*door + 1) + " does not open"};
      const auto at = host_.StickerScreenPosition(*door);
      if (!at || !OnScreen(*at))
        return Outcome{Outcome::Kind::Failed, "sticker-" + std::to_string(*door + 1) + ", the door of a nested book, is off the screen"};
      host_.PointerDown(0, *at);
      Step();
      host_.PointerUp(0);
      Step();
      // The outcome is not looked at: if the book is still closed after two seconds, the loop
      // finds the door again and the knock count grows.
      RunUntil([] { return !AutoplayBoard::NestedBookToOpen(); }, 2);
      continue;
    }
    // Having nothing to do is normal for a while, for instance while stickers fly or a panel
    // unlocks, so only an unbroken stretch counts: each drag or knock sets `idle` back to 0.
    if (++idle * Script::kFrame > kIdleSeconds)
      return Outcome{Outcome::Kind::Failed, "nothing left to place, but the level is not won (" +
                                                std::to_string(AutoplayBoard::Placed()) + " of " +
                                                std::to_string(AutoplayBoard::Total()) + " placed)"};
    Step();
  }
  return std::nullopt;
}

std::optional<Autoplayer::Outcome> Autoplayer::PeelAll() {
  const double limit = kLevelSeconds + kStickerSeconds * AutoplayBoard::Total();
  int64_t idle = 0;
  while (!AutoplayBoard::IsWon()) {
    if (frames_ * Script::kFrame > limit) return Outcome{Outcome::Kind::Failed, "not won after " + Seconds(frames_)};
    const std::vector<int> offered = AutoplayBoard::OfferedSilhouettes();
    if (!offered.empty()) {
      idle = 0;
      // No reason does not mean the sticker came off: a miss below the limit also returns nothing,
      // and the sticker is then still offered and tapped again on a later pass.
      if (auto why = PeelOff(offered.front())) return Outcome{Outcome::Kind::Failed, *why};
      continue;
    }
    if (++idle * Script::kFrame > kIdleSeconds)
      return Outcome{Outcome::Kind::Failed, "no silhouette left to find, but the level is not won (" +
                                                std::to_string(AutoplayBoard::Placed()) + " of " +
                                                std::to_string(AutoplayBoard::Total()) + " peeled)"};
    Step();
  }
  return std::nullopt;
}

std::optional<std::string> Autoplayer::PeelOff(int sticker) {
  const std::string name = "sticker-" + std::to_string(sticker + 1);
  // A piece under the HUD is tapped where it shows, or brought out from under it.
  auto at = AutoplayBoard::PieceTapPoint(sticker, screen_);
  // The tap point is looked up again after each pan, since the piece has moved on the screen. The
  // loop ends as soon as a point clear of the HUD is found, so a piece already in the clear is not
  // panned at all.
  for (int pan = 0; pan < kPans && !at; ++pan) {
    const auto centre = host_.PieceScreenPosition(sticker);
    if (!centre) return name + " is offered in the tray but is not on the picture";
    Pan(*centre);
    at = AutoplayBoard::PieceTapPoint(sticker, screen_);
  }
  if (!at) {
    const auto centre = host_.PieceScreenPosition(sticker);
    return name + " shows nowhere clear of the HUD, even after panning" + (centre ? ", at " + Point(*centre) : std::string());
  }
  host_.PointerDown(0, *at);
  Step();
  host_.PointerUp(0);
  Step();
  // The tile stops offering a sticker that peels at once (it is counted later, when the tile
  // has shown it again), so the next one is tapped while it flies, as a player goes on; a tap
  // that missed leaves the silhouette offered.
  if (RunUntil([sticker] { return !AutoplayBoard::IsOffered(sticker); }, 2)) return std::nullopt;
  if (++misses_[sticker] >= kMisses) return name + " does not peel off when tapped at " + Point(*at);
  return std::nullopt;
}

std::optional<std::string> Autoplayer::DragToSlot(int tile, int sticker) {
  // Named as the drawing names it.
  const std::string name = "sticker-" + std::to_string(sticker + 1);
  // A slot outside the view is brought into it, as a player pans the picture.
  for (int pan = 0; pan < kPans; ++pan) {
    const auto slot = host_.StickerScreenPosition(sticker);
    if (!slot) return name + " has no slot";
    if (InBoardView(*slot) && !AutoplayBoard::IsBehindTray(sticker)) break;
    Pan(*slot);
  }
  // These are read after the panning, because a pan moves the slot on the screen. The view is
  // tested again below as the loop may have ended by using up its pans, with the last one not yet
  // checked.
  const auto from = host_.TileScreenPosition(tile);
  const auto to = host_.SlotScreenPositionForTile(tile);
  const auto slot = host_.StickerScreenPosition(sticker);
  if (!from) return name + " is in the tray but its tile is not on the screen";
  if (!to || !slot || !InBoardView(*slot) || AutoplayBoard::IsBehindTray(sticker) || !OnScreen(*to))
    return name + "'s slot is out of view, even after panning" + (slot ? ", at " + Point(*slot) : std::string());
  const int before = AutoplayBoard::Placed();
  host_.PointerDown(0, *from);
  Step();
  for (int f = 1; f <= kDragFrames; ++f) {
    // The finger moves an equal share each frame, 1/8 of the way with kDragFrames at 8, and the
    // last step lands exactly on `to`. The cast keeps the division from being done in whole
    // numbers, which would give 0 until the end.
    host_.PointerMove(0, *from + (*to - *from) * (static_cast<float>(f) / kDragFrames));
    Step();
  }
  host_.PointerUp(0);
  Step();
  // A sticker that stays is counted; one that does not flies back to its tile.
  auto back = [sticker] {
    const std::vector<int> tiles = AutoplayBoard::PickableTiles();
    return std::find(tiles.begin(), tiles.end(), sticker) != tiles.end();
  };
  // Either sign ends the wait: one more sticker placed, or this one back in the tray. If neither
  // comes within three seconds it counts as a miss, just as a return does. The third miss of the
  // same sticker in a level fails it.
  RunUntil([&] { return AutoplayBoard::Placed() > before || back(); }, 3);
  if (AutoplayBoard::Placed() > before) return std::nullopt;
  if (++misses_[sticker] >= kMisses) return name + " does not stay on its slot at " + Point(*to);
  return std::nullopt;
}

bool Autoplayer::RunUntil(const std::function<bool()>& done, double seconds) {
  // `done` is asked before the first frame, so a condition that already holds costs no time, and
  // then once after each frame. It may act as well as ask: Open passes the reload request itself,
  // which is repeated until it is accepted.
  for (int64_t waited = 0; !done(); ++waited) {
    if (waited * Script::kFrame > seconds) return false;
    Step();
  }
  return true;
}

void Autoplayer::Step(int frames) {
  // Pointer calls are followed by a Step so that the game runs a frame with the finger in that
  // state; a press and release with no frame between them could go unseen.
  host_.RunFrames(frames);
  frames_ += frames;
}

bool Autoplayer::InBoardView(Engine::Vector2 p) const {
  // On a 1000 by 800 screen this is x from 40 to 960 and y from 48 to 800. The lower edge does not
  // leave out the tray, so callers also ask IsBehindTray.
  return p.x >= kViewLeft * screen_.x && p.x <= (1 - kViewLeft) * screen_.x && p.y >= kViewTop * screen_.y &&
         p.y <= screen_.y;
}

void Autoplayer::Pan(Engine::Vector2 slot) {
  // One finger drags the picture from a point of the view to another, the picture point
  // under it following: the slot moves by as much, up to a view's size at a time.
  const Engine::Vector2 centre{screen_.x / 2, kPanTo * screen_.y};
  const float w = (1 - 2 * kViewLeft) * screen_.x, h = (kPanTo - kViewTop) * 2 * screen_.y;
  // The drag is laid half on each side of `centre`, so that a full-size one still starts and ends
  // inside the view. On a 1000 by 800 screen `centre` is (500, 304) and the limits are 920 and
  // 512. A slot at (500, 1000) would need to move by -696, which is cut to -512: the finger goes
  // from y 560 to y 48, and the next pan covers the rest.
  const Engine::Vector2 by{std::clamp(centre.x - slot.x, -w, w), std::clamp(centre.y - slot.y, -h, h)};
  const Engine::Vector2 from = centre - by * 0.5f;
  host_.PointerDown(0, from);
  Step();
  for (int f = 1; f <= kDragFrames; ++f) {
    host_.PointerMove(0, from + by * (static_cast<float>(f) / kDragFrames));
    Step();
  }
  host_.PointerUp(0);
  Step(2);
}

bool Autoplayer::OnScreen(Engine::Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < screen_.x && p.y < screen_.y; }

std::string Autoplayer::Line(const AutoplayPlan::Level& level, const Outcome& outcome) const {
  std::string line = level.mode + " " + std::to_string(level.level) + ": ";
  const int placed = AutoplayBoard::Placed(), total = AutoplayBoard::Total();
  // The placed count appears only when a failed level is incomplete, as in "3 of 12 stickers"; a
  // level that failed after its last sticker shows just the total.
  line += (outcome.kind == Outcome::Kind::Failed && placed < total ? std::to_string(placed) + " of " : std::string()) +
          std::to_string(total) + " stickers, " + Seconds(frames_) + ", ";
  switch (outcome.kind) {
    case Outcome::Kind::Won: return line + "won";
    case Outcome::Kind::Failed: return line + "failed: " + outcome.why;
  }
  return line;
}

}  // namespace App
