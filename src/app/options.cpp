/*
 * Turns the argument list into an Options value and holds the help and version texts. ParseOptions
 * walks the arguments once from left to right; an option with a value takes the next argument, and
 * sizes, levels, seeds and autoplay lists are checked on the spot. The first bad argument ends the
 * walk with a reason and no Options. Checks that involve several options wait until the walk is
 * over, so the order of those options on the command line does not matter.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "app/autoplay_plan.h"

namespace App {

namespace {

// Splits at the first 'x' and wants a whole number from 64 to 8192 on each side. "540x1170" gives
// w = 540 and h = 1170; "540x" fails because nothing is left to read for h. w may already be
// written when h fails, so the outputs count only on true.
bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto parse = [](std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character that is no digit, so the pointer check is
    // what refuses "1170x2" or "540 ". A number too big for int is refused through r.ec.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 64 && out <= 8192;
  };
  std::string_view all(text);
  return parse(all.substr(0, x), w) && parse(all.substr(x + 1), h);
}

// Splits at the first colon: "daily:12" gives mode "daily" and level 12, while "daily:0", "daily:"
// and "Daily:12" are refused. mode is written before it is checked, so after a false return it may
// hold a wrong name; ParseOptions then drops the whole Options.
bool ParseLevel(const std::string& text, std::string& mode, int64_t& level) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  mode = text.substr(0, colon);
  // The same names are spelled out in the --level message and in the help text, so a new mode has
  // to be added there too.
  static const char* const kModes[] = {"main", "premium", "collection", "daily", "hard", "vip"};
  if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes)) return false;
  std::string_view n(text.data() + colon + 1, text.size() - colon - 1);
  auto r = std::from_chars(n.data(), n.data() + n.size(), level);
  return r.ec == std::errc() && r.ptr == n.data() + n.size() && level >= 1;
}

}  // namespace

const char* UsageText() {
  return "usage: stickerbook [OPTION]...\n"
         "A sticker book puzzle: peel each sticker from the tray and put it in its place.\n"
         "Opens the game in a window; with --headless it runs without a display.\n"
         "\n"
         "  --headless         run without a window, at fixed 1/60 s frames (for scripts and tests)\n"
         "  --script FILE      play the steps of a JSON script (see the README); in a window the\n"
         "                     game stays open after it unless it quits\n"
         "  --out DIR          where script screenshots go (default: the working folder)\n"
         "  --data DIR         the folder for the save and preferences (default: the user's data\n"
         "                     folder, $XDG_DATA_HOME/stickerbook)\n"
         "  --content DIR      the built content to play (default: content/ beside the program)\n"
         "  --now ISO8601      start the game's clock at this time, e.g. 2026-12-23T09:00:00Z\n"
         "  --seed N           seed the game's randomness (default: 1 headless, the clock otherwise)\n"
         "  --size WxH         headless: the frame's size in pixels (default 540x1170); in a window:\n"
         "                     its first size in points, a portrait size also giving the game's shape\n"
         "  --settings FILE    a JSON settings file (ads, gallery, font, spawn mode, ...)\n"
         "  --level MODE:N     open that level directly; MODE is main, premium, collection, daily,\n"
         "                     hard or vip\n"
         "  --demo             show the engine's demo scene instead of the game\n"
         "  --dump-store       print the save of --data as plain JSON and exit\n"
         "  --check-content    read the whole content folder, print every warning and exit:\n"
         "                     0 when clean, 1 otherwise\n"
         "  --autoplay LEVELS  play the levels headless as a player would, one line each, and stop\n"
         "                     at the first one not won with a screenshot and the state; LEVELS is\n"
         "                     all, a MODE, MODE:N, or several of them joined by commas\n"
         "  --contact-sheet DIR  play (all levels unless --autoplay says which) and write a page\n"
         "                     of every finished picture per mode into DIR\n"
         "  --verbose          info lines (sounds, events, scene changes) go to stderr too\n"
         "  --sound            headless: play the sound through SDL's audio driver (SDL_AUDIODRIVER)\n"
         "                     instead of only recording it\n"
         "  --version          print the version and exit\n"
         "  -h, --help         print this help and exit\n"
         "\n"
         "Keys in the window: Esc or Backspace go back (close the popup, leave the level, then ask\n"
         "to quit); Ctrl+Q quits; arrows and + / - pan and zoom the picture; F11 or Alt+Enter\n"
         "toggle fullscreen.\n"
         "\n"
         "Exit status: 0 done, 1 a script step, a level played automatically or the content check\n"
         "failed, 2 a bad command line, settings, content folder or display.\n";
}

std::string VersionText() { return std::string(kProgramName) + " " + STICKER_VERSION; }

// Of two equal options with different values the later one counts. Help and version only set flags
// here, so a bad argument after --help still fails the parse. `error` may be null and is left
// alone on success.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& why) -> std::optional<Options> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value so that the loop's own step goes past it; `a` stays bound to the
    // option's name. The value is taken whatever it looks like: "--out --demo" makes "--demo" the
    // folder.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--sound") {
      o.sound = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--dump-store") {
      o.dumpStore = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script" || a == "--out" || a == "--data" || a == "--content" || a == "--now" ||
               a == "--seed" || a == "--size" || a == "--settings" || a == "--level" || a == "--autoplay" ||
               a == "--contact-sheet") {
      if (!value(v)) return fail(a + " needs a value");
      if (a == "--script") o.script = v;
      else if (a == "--out") o.outDir = v;
      else if (a == "--data") o.dataDir = v;
      else if (a == "--content") o.contentDir = v;
      else if (a == "--now") o.now = v;
      else if (a == "--settings") o.settingsFile = v;
      else if (a == "--contact-sheet") o.contactSheetDir = v;
      else if (a == "--autoplay") {
        std::string why;
        // The plan is parsed here only to refuse a bad list early; what is kept is the text.
        if (!AutoplayPlan::Parse(v, &why)) return fail("--autoplay: " + why);
        o.autoplay = v;
      }
      else if (a == "--level") {
        if (!ParseLevel(v, o.levelMode, o.level))
          return fail("--level wants MODE:N with MODE one of main, premium, collection, daily, hard, vip and N >= 1, got '" +
                      v + "'");
      }
      else if (a == "--seed") {
        // The seed is unsigned, so from_chars takes no minus sign: "-1" is refused, as are "12a"
        // and an empty value.
        auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return fail("--seed wants a whole number, got '" + v + "'");
        // Tells a seed of 0 that was asked for from the default 0.
        o.seedGiven = true;
      } else if (a == "--size") {
        if (!ParseSize(v, o.width, o.height)) return fail("--size wants WxH between 64 and 8192, got '" + v + "'");
        o.sizeGiven = true;
      }
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // A contact sheet needs played levels, so on its own it plays them all. This comes before the
  // next test so that --contact-sheet falls under the same exclusions as --autoplay.
  if (!o.contactSheetDir.empty() && o.autoplay.empty()) o.autoplay = "all";
  if (!o.autoplay.empty()) {
    // The automatic player opens the levels itself and needs no window.
    if (!o.script.empty() || !o.levelMode.empty() || o.demo || o.dumpStore || o.checkContent)
      return fail("--autoplay and --contact-sheet play levels of their own choosing: they go with none of --script, "
                  "--level, --demo, --dump-store and --check-content");
    o.headless = true;
  }
  return o;
}

}  // namespace App
