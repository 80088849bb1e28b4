// Feeds arbitrary stage files to the level loader with the game's real item templates: each
// record's template is made and each component reads its entry (a book's sticker sets and
// references, the level's options), then the level is checked as a player would get it. A
// damaged or unfinishable level must be refused with a reason and leave the stage empty; a
// level accepted must write out a stage file that loads again, and from then on writes out the
// same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/level_loader.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/content_warnings.h"
#include "fuzz_content.h"

namespace {

// Loads `bytes` into a fresh stage; what the stage writes out when accepted, else nothing.
std::optional<std::string> LoadAndWrite(std::string_view bytes) {
  auto* stage = Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
  std::string error;
  std::optional<std::string> written;
  const bool loaded = Sticker::LevelLoader::LoadStageText(*stage, bytes, "Levels/fuzz.txt", &error);
  Engine::World::Get().FlushDestroyed();
  if (loaded) {
    written = stage->Serialize();
  } else {
    Fuzz::Check(!error.empty());
    Fuzz::Check(stage->transform()->childCount() == 0);
  }
  Engine::Destroy(stage->gameObject());
  Engine::World::Get().FlushDestroyed();
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::UseBuiltContent();
  Engine::Log::Capture quiet;
  const auto written = LoadAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
  if (written) {
    // The first write is canonical up to what loading settles (a rotation beyond what a float
    // normalises reads as none, its zero's sign kept); from there on writing is stable.
    const auto again = LoadAndWrite(*written);
    Fuzz::Check(again.has_value());
    const auto third = LoadAndWrite(*again);
    Fuzz::Check(third && *third == *again);
  }
  Engine::ContentWarnings::Take();
  return 0;
}
