// Feeds arbitrary entry texts to the stage components that read them, on a real level's main
// book so that references to its slots, colliders and backgrounds resolve: an even first byte
// makes the rest a book's entry (sticker sets, sprites, references, comic strips), an odd one
// the level's options. An entry must be refused with a reason or read, never crash, and an
// entry read must write out text that reads back and writes out the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/items/book.h"
#include "board/level_loader.h"
#include "board/level_options.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/content_warnings.h"
#include "fuzz_content.h"
#include "progression/model/level_mode.h"

namespace {

// The object the entries are read on: the main book of the first main level (hand-drawn, so it
// keeps its pictures whatever the generator makes), or a bare stage when the content is not
// built.
Engine::GameObject* Host(Larrow::Stage*& stage) {
  static Larrow::Stage* s = nullptr;
  static Engine::GameObject* host = [] {
    Engine::Log::Capture quiet;
    s = Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
    std::string error;
    Sticker::LevelLoader::Load(*s, Sticker::LevelMode::Normal, 1, &error);
    for (Sticker::Items::Book* book : s->gameObject()->GetComponentsInChildren<Sticker::Items::Book>(true))
      if (book->bookData.isMainBook) return book->gameObject();
    return s->gameObject();
  }();
  stage = s;
  return host;
}

// Reads `text` into a fresh component of type T on the host; what it writes out, or nothing.
template <class T>
std::optional<std::string> ReadAndWrite(const std::string& text) {
  Larrow::Stage* stage = nullptr;
  Engine::GameObject* host = Host(stage);
  T* item = host->AddComponent<T>();
  item->SetStage(stage);
  std::string error;
  std::optional<std::string> written;
  if (item->Deserialize(text, &error))
    written = item->Serialize();
  else
    Fuzz::Check(!error.empty());
  Engine::Destroy(item);
  Engine::World::Get().FlushDestroyed();
  return written;
}

template <class T>
void RoundTrip(const std::string& text) {
  const auto written = ReadAndWrite<T>(text);
  if (!written) return;
  const auto again = ReadAndWrite<T>(*written);
  Fuzz::Check(again && *again == *written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::UseBuiltContent();
  Engine::Log::Capture quiet;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    RoundTrip<Sticker::Items::Book>(text);
  else
    RoundTrip<Sticker::LevelOptions>(text);
  Engine::ContentWarnings::Take();
  return 0;
}
