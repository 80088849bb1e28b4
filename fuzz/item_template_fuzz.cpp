// Feeds arbitrary text to the item template instantiator with the game's item types
// registered: a template that is not JSON, names an unknown type or holds values of the wrong
// kind must be refused with a reason or built with each value's fallback, never crash, and
// nothing half-built may be left behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/prefab.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::UseBuiltContent();
  Engine::Log::Capture quiet;
  const auto json = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  std::string error;
  Engine::GameObject* made = Engine::Prefab::Instantiate(*json, parent->transform(), &error);
  Engine::World::Get().FlushDestroyed();
  if (made) {
    Fuzz::Check(parent->transform()->childCount() == 1);
  } else {
    Fuzz::Check(!error.empty());
    Fuzz::Check(parent->transform()->childCount() == 0);
  }
  Engine::Destroy(parent);
  Engine::World::Get().FlushDestroyed();
  Engine::ContentWarnings::Take();
  return 0;
}
