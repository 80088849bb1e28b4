#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board/board_types.h"
#include "board/level_loader.h"
#include "board/model/level_metadata.h"
#include "board/stage/stage.h"
#include "engine/assets/resources.h"
#include "engine/core/background_queue.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "progression/model/level_mode.h"

namespace {

// Opening a picture from a cold cache: its descriptor, its stage file, its item templates,
// every sprite texture they name read and checked, and the pictures its first frame draws
// decoded (the rest decode on the background queue). The argument is the main level: 1 (9
// stickers), 13 (16), 21 (26) and 6, the largest, the 61-sticker coral reef, held to 30 ms.
// The growth per sticker (held to 0.1 ms) is the slope between the rows, with `stickers` as
// the run. With `all`, the time also waits for the queue: every picture of the level decoded.
void LoadLevel(benchmark::State& state, bool all) {
  const int level = static_cast<int>(state.range(0));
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
    auto metadata = Sticker::LevelMetadata::Load(Sticker::LevelMode::Normal.metadataPath, level);
    std::string error;
    bool ok = Sticker::LevelLoader::Load(*stage, Sticker::LevelMode::Normal, level, &error);
    if (!ok || !metadata) {
      state.SkipWithError(error.c_str());
      break;
    }
    if (all) Engine::BackgroundQueue::Shared().Wait();
    state.counters["stickers"] = metadata->stickerCount;
    benchmark::DoNotOptimize(stage);
  }
  Engine::World::Reset();
}

void BM_LoadLevel(benchmark::State& state) { LoadLevel(state, false); }
void BM_LoadLevelDecodingAll(benchmark::State& state) { LoadLevel(state, true); }
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(13)->Arg(21)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelDecodingAll)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
