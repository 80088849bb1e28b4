/*
 * Wraps three item templates as functions that each instantiate a fresh copy under a given parent
 * and log a template that fails.
 */
#include "board/items/nested_book_parts.h"

#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

namespace Sticker::Items {

namespace {

NestedBookParts::Maker FromTemplate(const Engine::Json& json, const char* what) {
  // A maker may be called after the argument is gone, so it holds its own JSON, which copies of
  // the maker share.
  auto shared = std::make_shared<const Engine::Json>(json);
  return [shared, what](Engine::Transform* parent) -> Engine::GameObject* {
    std::string error;
    Engine::GameObject* go = Engine::Prefab::Instantiate(*shared, parent, &error);
    if (!go) Engine::Log::Error(std::string("Nested book ") + what + " template: " + error);
    return go;
  };
}

}  // namespace

NestedBookParts NestedBookParts::FromTemplates(const Engine::Json& overlay, const Engine::Json& frame,
                                               const Engine::Json& closeButton) {
  return {FromTemplate(overlay, "overlay"), FromTemplate(frame, "frame"), FromTemplate(closeButton, "close button")};
}

}  // namespace Sticker::Items
