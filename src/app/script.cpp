/*
 * Loads a JSON script and plays its steps one by one against a running game. Load reads the file,
 * Parse keeps the steps after checking their outline, and Run turns each step into calls on the
 * ScriptHost: pointer and key events with frames run between them, and questions about where
 * things are on screen. Waits are counted in whole frames rather than real seconds. A step's
 * arguments are checked when its turn comes, so earlier steps have already acted on the game when
 * a later one fails.
 */
#include "app/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace App {

using Engine::Json;
using Engine::Vector2;

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
  std::error_code ec;
  // Some systems let a folder be opened as a stream, which would show up later as a puzzling JSON
  // error. The error code overload keeps a missing path from throwing; that case falls through to
  // the open below.
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = "script '" + path + "' is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read script '" + path + "'";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

// Checks only that the text is an array of objects with a string "op"; unknown ops and bad
// arguments come up in Run. An empty array is a valid script. Messages count steps from 1.
std::optional<Script> Script::Parse(const std::string& text, std::string* error) {
  std::string why;
  auto json = Json::Parse(text, &why);
  if (!json) {
    if (error) *error = "script is not valid JSON: " + why;
    return std::nullopt;
  }
  if (!json->IsArray()) {
    if (error) *error = "a script is a JSON array of steps";
    return std::nullopt;
  }
  Script s;
  for (size_t i = 0; i < json->Size(); ++i) {
    const Json& step = (*json)[i];
    if (!step.IsObject() || !step.Get("op").IsString()) {
      if (error) *error = "step " + std::to_string(i + 1) + " has no \"op\"";
      return std::nullopt;
    }
    s.steps_.push_back(step);
  }
  return s;
}

// For example 0.4 s gives 24 frames, and 0.005 s, which is 0.3 of a frame, gives 0. Callers that
// need at least one frame must raise the result themselves.
std::optional<int> Script::FramesFor(double seconds) {
  // Negated so that NaN, which fails every ordered comparison, is refused along with negative
  // values.
  if (!(seconds >= 0)) return std::nullopt;
  const double frames = std::round(seconds / kFrame);
  // The limit is tested on the double, since casting a value beyond int's range is undefined.
  if (!(frames <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(frames);
}

double Script::LongestWait() { return std::numeric_limits<int>::max() * static_cast<double>(kFrame); }

namespace {

// More drags than any book has stickers: a fill that needs more is stuck.
constexpr int kMaxFillDrags = 1000;

// `out` is written only when both numbers are there, so a false return leaves the caller's point
// as it was.
bool ReadPoint(const Json& step, const char* key, Vector2& out) {
  const Json& p = step.Get(key);
  if (!p.IsArray() || p.Size() != 2 || !p[0].IsNumber() || !p[1].IsNumber()) return false;
  out = {p[0].AsFloat(), p[1].AsFloat()};
  return true;
}

// The frame between press and release lets the game run once with the pointer down; the last one
// lets it handle the release before the next step.
void TapPointer(ScriptHost& host, Vector2 at) {
  host.PointerDown(0, at);
  host.RunFrames(1);
  host.PointerUp(0);
  host.RunFrames(1);
}

// Press, move evenly over `frames` frames, release.
void DragPointer(ScriptHost& host, Vector2 from, Vector2 to, int frames) {
  // The press and the release each take a frame besides the moves, so a drag of 24 frames takes
  // 26.
  host.PointerDown(0, from);
  host.RunFrames(1);
  for (int f = 1; f <= frames; ++f) {
    // Each position is worked out from the start point, so rounding does not add up and the last
    // move ends at `to`. With frames = 4 the pointer is at 25, 50, 75 and 100 percent of the way.
    // Callers pass at least 1; with 0 the pointer would be released where it was pressed.
    host.PointerMove(0, from + (to - from) * (static_cast<float>(f) / frames));
    host.RunFrames(1);
  }
  host.PointerUp(0);
  host.RunFrames(1);
}

}  // namespace

// Stops at the first failing step with ok = false and a message naming it. A script that reaches
// its end or is cut short by a quit returns ok = true, and `quit` tells the two apart.
// Single-pointer steps share pointer 0, while a pinch uses 1 and 2.
ScriptResult Script::Run(ScriptHost& host) const {
  for (size_t i = 0; i < steps_.size(); ++i) {
    const Json& step = steps_[i];
    const std::string op = step.GetString("op");
    auto fail = [&](const std::string& why) {
      return ScriptResult{false, false, "step " + std::to_string(i + 1) + " (" + op + "): " + why};
    };
    // The frames of the step's seconds under `key`; nothing, with `badSeconds` set, when
    // they are more than a script can wait, or, without a fallback, missing or negative.
    // With one, a value that is not a number takes it and a negative one is no time.
    std::string badSeconds;
    // With a fallback of 0.4, a missing "s" gives 24 frames and "s": -1 gives 0; without a
    // fallback both fail.
    auto framesOf = [&](const char* key, std::optional<double> fallback) -> std::optional<int> {
      const Json& value = step.Get(key);
      std::optional<int> frames;
      if (!value.IsNumber())
        frames = fallback ? FramesFor(*fallback) : std::nullopt;
      else
        frames = FramesFor(fallback ? std::max(0.0, value.AsDouble()) : value.AsDouble());
      if (!frames)
        badSeconds = "needs \"" + std::string(key) + "\", seconds from 0 to " +
                     std::to_string(static_cast<int64_t>(LongestWait())) +
                     (value.IsNumber() ? ", got " + value.Dump() : "");
      return frames;
    };
    Vector2 a, b;
    if (op == "wait") {
      const auto frames = framesOf("s", std::nullopt);
      if (!frames) return fail(badSeconds);
      host.RunFrames(*frames);
    } else if (op == "frames") {
      const Json& n = step.Get("n");
      // The range is checked on the 64-bit value, before the cast to int could change it.
      if (!n.IsInt() || n.AsInt64() < 0 || n.AsInt64() > std::numeric_limits<int>::max())
        return fail("needs \"n\", a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max()) +
                    (n.IsNumber() ? ", got " + n.Dump() : ""));
      host.RunFrames(static_cast<int>(n.AsInt64()));
    } else if (op == "tap") {
      if (!ReadPoint(step, "at", a)) return fail("needs \"at\": [x, y]");
      TapPointer(host, a);
    } else if (op == "drag") {
      if (!ReadPoint(step, "from", a) || !ReadPoint(step, "to", b)) return fail("needs \"from\" and \"to\": [x, y]");
      const auto frames = framesOf("s", 0.4);
      if (!frames) return fail(badSeconds);
      // Even "s": 0 makes one move, so the pointer reaches the target before it is released.
      DragPointer(host, a, b, std::max(1, *frames));
    } else if (op == "drag_tile") {
      const auto frames = framesOf("s", 0.4);
      if (!frames) return fail(badSeconds);
      const Json& tileJson = step.Get("tile");
      if (!tileJson.IsInt() || tileJson.AsInt() < 0) return fail("needs \"tile\", a tile index from 0");
      int tile = tileJson.AsInt();
      auto from = host.TileScreenPosition(tile);
      if (!from) return fail("no visible sticker in tile " + std::to_string(tile));
      const Json& to = step.Get("to");
      // Any string other than "slot" falls through to ReadPoint and fails there, as it is not a
      // point.
      if (to.IsString() && to.AsString() == "slot") {
        auto slot = host.SlotScreenPositionForTile(tile);
        if (!slot) return fail("the sticker of tile " + std::to_string(tile) + " has no slot on screen");
        b = *slot;
      } else if (!ReadPoint(step, "to", b)) {
        return fail("needs \"to\": \"slot\" or [x, y]");
      }
      DragPointer(host, *from, b, std::max(1, *frames));
    } else if (op == "fill_slots") {
      const auto frames = framesOf("s", 0.4);
      if (!frames) return fail(badSeconds);
      const auto pause = framesOf("wait_s", 0.5);
      if (!pause) return fail(badSeconds);
      int drags = 0;
      // Tile 0 and its slot are looked up afresh for each drag, as the last one may have changed
      // the tray. The loop ends as soon as no sticker is visible there, so "wait_s" has to give
      // the tray time to settle: a tray that is empty for a moment ends the fill early.
      for (auto from = host.TileScreenPosition(0); from; from = host.TileScreenPosition(0), ++drags) {
        // A sticker that never lands would keep the tray full for ever.
        if (drags == kMaxFillDrags)
          return fail("the tray still offers a sticker after " + std::to_string(kMaxFillDrags) + " drags");
        auto slot = host.SlotScreenPositionForTile(0);
        if (!slot) return fail("the sticker of tile 0 has no slot on screen");
        DragPointer(host, *from, *slot, std::max(1, *frames));
        host.RunFrames(*pause);
      }
      // A tray with nothing to offer from the start is an error, so a fill that comes too early
      // does not pass as done.
      if (drags == 0) return fail("no visible sticker in tile 0");
    } else if (op == "press") {
      if (!ReadPoint(step, "at", a)) return fail("needs \"at\": [x, y]");
      // The pointer stays down after this step, and later "move" and "release" steps carry on with
      // it.
      host.PointerDown(0, a);
      host.RunFrames(1);
    } else if (op == "move") {
      if (!ReadPoint(step, "to", a)) return fail("needs \"to\": [x, y]");
      host.PointerMove(0, a);
      host.RunFrames(1);
    } else if (op == "release") {
      host.PointerUp(0);
      host.RunFrames(1);
    } else if (op == "pinch") {
      if (!ReadPoint(step, "at", a)) return fail("needs \"at\": [x, y]");
      double scale = step.GetDouble("scale", 0);
      if (!(scale > 0)) return fail("needs \"scale\" > 0");
      const auto steps = framesOf("s", 0.5);
      if (!steps) return fail(badSeconds);
      const int frames = std::max(1, *steps);
      const float start = 60.0f;  // half the finger distance in pixels
      host.PointerDown(1, a - Vector2{start, 0});
      host.PointerDown(2, a + Vector2{start, 0});
      host.RunFrames(1);
      for (int f = 1; f <= frames; ++f) {
        // Half the distance goes evenly from 60 to 60 * scale: a scale of 2 over 30 frames gives
        // 62 at f = 1 and 120 at f = 30. The product with f is a double, so dividing by frames
        // loses no fraction. Both fingers stay equally far from `at`, which keeps the centre of
        // the pinch in place.
        float half = start * static_cast<float>(1.0 + (scale - 1.0) * f / frames);
        host.PointerMove(1, a - Vector2{half, 0});
        host.PointerMove(2, a + Vector2{half, 0});
        host.RunFrames(1);
      }
      host.PointerUp(1);
      host.PointerUp(2);
      host.RunFrames(1);
    } else if (op == "tap_slot") {
      if (!step.Get("sticker").IsInt()) return fail("needs \"sticker\", the sticker's index");
      auto at = host.StickerScreenPosition(step.GetInt("sticker"));
      if (!at) return fail("no sticker " + std::to_string(step.GetInt("sticker")) + " on this level");
      TapPointer(host, *at);
    } else if (op == "tap_sticker") {
      if (!step.Get("sticker").IsInt()) return fail("needs \"sticker\", the sticker's index");
      auto at = host.PieceScreenPosition(step.GetInt("sticker"));
      if (!at) return fail("sticker " + std::to_string(step.GetInt("sticker")) + " is not on the picture");
      TapPointer(host, *at);
    } else if (op == "click") {
      std::string name = step.GetString("name");
      if (name.empty()) return fail("needs \"name\"");
      auto at = host.FindClickable(name);
      if (!at) return fail("no active UI object named '" + name + "'");
      TapPointer(host, *at);
    } else if (op == "screenshot") {
      std::string file = step.GetString("file");
      if (file.empty()) return fail("needs \"file\"");
      std::string why;
      if (!host.Screenshot(file, &why)) return fail(why);
    } else if (op == "state") {
      host.PrintState();
    } else if (op == "dialog") {
      std::string label = step.GetString("button");
      if (label.empty()) return fail("needs \"button\", the label of a button of the open dialog");
      std::string why;
      if (!host.PressDialogButton(label, &why)) return fail(why);
      host.RunFrames(1);
    } else if (op == "until") {
      const Engine::Json& want = step.Get("state");
      if (!want.IsObject() || want.Empty())
        return fail("needs \"state\": an object of state fields and the values to wait for");
      const auto frames = framesOf("s", std::nullopt);
      if (!frames) return fail(badSeconds);
      const int limit = *frames;
      std::vector<std::string> fields;
      for (const auto& [field, value] : want.Items()) fields.emplace_back(field);
      // Runs before each waiting frame, so it asks the host only for the fields the step names.
      // They must all be equal at the same moment; matching one after another does not count.
      auto matches = [&host, &want, &fields] {
        Engine::Json now = host.State(fields);
        for (const auto& [field, value] : want.Items())
          if (!(now.Get(field) == value)) return false;
        return true;
      };
      int waited = 0;
      // The test comes before the first frame, so a state that already matches costs no time and
      // "s": 0 tests just once. With limit = 2 there are three tests and two frames, and the third
      // miss fails with the full state in the message.
      while (!matches()) {
        if (waited++ >= limit) return fail("the state did not reach " + want.Dump() + " in time: " + host.State().Dump());
        host.RunFrames(1);
      }
    } else if (op == "pause") {
      host.SetPaused(true);
      host.RunFrames(1);
    } else if (op == "resume") {
      host.SetPaused(false);
      host.RunFrames(1);
    } else if (op == "clock") {
      if (!step.Get("advance_s").IsNumber()) return fail("needs \"advance_s\"");
      // This step runs no frames of its own, and the number is passed on as it is, not turned into
      // frames.
      host.AdvanceClock(step.GetDouble("advance_s"));
    } else if (op == "kill") {
      // Does not return, so no result is built and the remaining steps do not run.
      host.Kill();
    } else if (op == "key") {
      const std::string name = step.GetString("key");
      const auto press = Engine::KeyPress::Parse(name);
      if (!press)
        return fail("needs \"key\", a key the game answers to such as \"Escape\" or \"Ctrl+Q\"" +
                    (name.empty() ? std::string() : ", got \"" + name + "\""));
      host.KeyDown(*press);
      host.RunFrames(1);
      host.KeyUp(press->key);
      host.RunFrames(1);
    } else if (op == "quit") {
      host.Quit();
      return {true, true, ""};
    } else {
      return fail("unknown step");
    }
    // Looked at only after a step has succeeded, so a step that fails is reported even if the game
    // asked to end during it.
    if (host.QuitRequested()) return {true, true, ""};
  }
  // The default result means success without a quit, which also covers a script with no steps.
  return {};
}

}  // namespace App
