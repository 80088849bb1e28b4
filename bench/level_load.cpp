#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board/board_types.h"
#include "board/level_loader.h"
#include "board/model/level_metadata.h"
#include "board/stage/stage.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "progression/model/level_mode.h"

namespace {

// Opening the biggest picture from a cold cache: its descriptor, its stage file, its item
// templates and every sprite texture they name (main level 6, the 61-sticker coral reef).
void BM_LoadLargestLevel(benchmark::State& state) {
  const std::filesystem::path content = std::filesystem::path(STICKER_BINARY_DIR) / "content";
  if (!std::filesystem::exists(content / "StreamingAssets/Levels/main/level_6.txt")) {
    state.SkipWithError("the book content was not built");
    return;
  }
  Sticker::RegisterBoardTypes();
  for (auto _ : state) {
    state.PauseTiming();
    Engine::World::Reset();
    Engine::Resources::SetRoot(content);  // empties the cache, so textures load again
    auto* stage = Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
    state.ResumeTiming();
    auto metadata = Sticker::LevelMetadata::Load(Sticker::LevelMode::Normal.metadataPath, 6);
    std::string error;
    bool ok = Sticker::LevelLoader::Load(*stage, Sticker::LevelMode::Normal, 6, &error);
    if (!ok || !metadata) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(stage);
  }
  Engine::World::Reset();
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
