#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/stage/stage_file.h"
#include "engine/json/json.h"

namespace {

// A stage the size of a big picture: a main book carrying a long sticker list and a few
// nested books, each with a JSON entry.
std::string BigStage() {
  std::vector<Larrow::StageRecord> records;
  for (int book = 0; book < 4; ++book) {
    Larrow::StageRecord r;
    r.templateName = book == 0 ? "town_street" : "town_street_nested_" + std::to_string(book);
    r.id = book == 0 ? "main" : "nested_" + std::to_string(book);
    r.position = {0, static_cast<float>(book), 40};
    std::string sets = "{\"stickerSets\":[";
    for (int i = 0; i < (book == 0 ? 80 : 8); ++i) {
      if (i) sets += ",";
      sets += "{\"stickerSlot\":\"Slots/sticker-" + std::to_string(i + 1) +
              "\",\"color\":{\"texture\":\"Items/town_street/s" + std::to_string(i + 1) +
              "_color\",\"pivot\":[0.5,0.5],\"ppu\":100},\"isBuildSticker\":false}";
    }
    sets += "]}";
    r.entries.push_back({"Sticker.Items.Book", sets});
    records.push_back(std::move(r));
  }
  return Larrow::WriteStageFile(records);
}

void BM_ReadStageFile(benchmark::State& state) {
  const std::string bytes = BigStage();
  for (auto _ : state) {
    std::string error;
    auto records = Larrow::ReadStageFile(bytes, &error);
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadStageFile);

// What a level load does with the stage: every record read and every entry's JSON parsed,
// held to 500 MB/s so the biggest stage costs well under a millisecond.
void BM_ReadStageFileAndJson(benchmark::State& state) {
  const std::string bytes = BigStage();
  for (auto _ : state) {
    Larrow::StageReader reader(bytes);
    while (auto record = reader.Next())
      for (const auto& entry : record->entries) benchmark::DoNotOptimize(Engine::Json::Parse(entry.value));
    if (reader.failed()) state.SkipWithError("the stage did not read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["goal_MB/s"] = 500;
}
BENCHMARK(BM_ReadStageFileAndJson);

// The ceiling for any reader: copying the same bytes.
void BM_MemcpyStage(benchmark::State& state) {
  const std::string bytes = BigStage();
  std::string copy(bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyStage);

}  // namespace
