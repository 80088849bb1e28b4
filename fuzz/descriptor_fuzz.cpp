// Feeds arbitrary text to the level descriptor reader and the saved-level reader, the two
// small documents every shelf tile and every resumed level reads: each must be refused with a
// reason or read with its fallbacks, never crash. A descriptor read has a sticker count a
// level can be won with; a saved level read writes out text that reads back equal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/level_info.h"
#include "board/model/level_metadata.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::Log::Capture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto json = Engine::Json::Parse(text)) {
    const auto descriptor = Sticker::LevelMetadata::FromJson(*json, &error, "Metadata/level_1.json");
    if (descriptor)
      Fuzz::Check(descriptor->stickerCount >= 1);
    else
      Fuzz::Check(!error.empty());
  }
  if (const auto saved = Sticker::LevelInfo::FromJsonText(text, &error)) {
    const auto again = Sticker::LevelInfo::FromJsonText(saved->ToJsonText(), &error);
    Fuzz::Check(again && again->ToJsonText() == saved->ToJsonText());
  }
  Engine::ContentWarnings::Take();
  return 0;
}
