#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the command line asked for.
struct Options {
  bool headless = false;
  // Headless runs only record their sound; this plays it through SDL's audio driver as well
  // (SDL_AUDIODRIVER chooses it), and lets the last effects finish before the program ends.
  bool sound = false;
  std::string script;
  std::string outDir = ".";
  std::string dataDir;     // empty: the user's data folder
  std::string contentDir;  // empty: the content built next to the program
  std::string now;         // ISO 8601; empty: the real clock
  uint64_t seed = 0;
  bool seedGiven = false;
  // Headless: the frame's size. In a window: the game's shape (when portrait) and, when
  // given, the window's first size in screen points.
  int width = 540;
  int height = 1170;
  bool sizeGiven = false;
  std::string settingsFile;
  // "MODE:N": open that level's game scene directly.
  std::string levelMode;
  int64_t level = 0;
  // Show the engine's demo scene instead of the game.
  bool demo = false;
  // Print the deciphered store of --data as a JSON object and exit.
  bool dumpStore = false;
  // Info lines (sounds, analytics events, scene changes) go to stderr too; warnings and
  // errors always do.
  bool verbose = false;
  // Read the whole content folder with the game's readers, print what they warn about and
  // exit: 0 when clean, 1 otherwise.
  bool checkContent = false;
  // Play these levels headless one after another, as a player would ("all", "main",
  // "main:6"); empty: no automatic player.
  std::string autoplay;
  // Write a page of every played level's finished picture per mode into this folder.
  std::string contactSheetDir;
  bool help = false;
  bool version = false;
};

// The program's name, which starts every message it prints about itself.
inline constexpr const char* kProgramName = "stickerbook";

// Parses argv; on a bad option returns nothing and writes the reason into `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
// The whole help: every option and what it does.
const char* UsageText();
// "stickerbook 1.2.3".
std::string VersionText();

}  // namespace App
