#include "board/level_pictures.h"

#include <memory>
#include <set>
#include <vector>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/stage/stage.h"
#include "engine/core/background_queue.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Sticker {

namespace {

// Textures still to decode, each once, in the order they are added.
class Order {
 public:
  void Add(const std::shared_ptr<Engine::Sprite>& sprite) {
    const Engine::Texture* texture = sprite ? sprite->texture().get() : nullptr;
    if (texture && !texture->decoded() && seen_.insert(texture).second) textures_.push_back(texture);
  }
  const std::vector<const Engine::Texture*>& textures() const { return textures_; }

 private:
  std::set<const Engine::Texture*> seen_;
  std::vector<const Engine::Texture*> textures_;
};

}  // namespace

void LevelPictures::Decode(const Larrow::Stage& stage) {
  Order order;
  const std::vector<Items::Book*> books = stage.gameObject()->GetComponentsInChildren<Items::Book>(true);
  for (Engine::SpriteRenderer* renderer : stage.gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>())
    if (renderer->enabled()) order.Add(renderer->sprite());
  for (const Items::Book* book : books) {
    if (!book->bookData.isMainBook) continue;
    for (const Background* background : book->backgrounds)
      if (background) order.Add(background->SpriteFullColored());
    int offered = 0;
    for (const Items::StickerSet& set : book->stickerSets) {
      if (set.isBuildSticker) continue;
      if (offered++ == kFirstOffered) break;
      order.Add(set.outline);
    }
  }
  const size_t first = order.textures().size();
  for (const Items::Book* book : books) {
    for (const Items::StickerSet& set : book->stickerSets)
      for (const auto* sprite : {&set.outline, &set.color, &set.white, &set.final}) order.Add(*sprite);
    for (const Background* background : book->backgrounds)
      if (background) {
        order.Add(background->SpriteNone());
        order.Add(background->SpriteFullColored());
      }
  }
  for (Engine::SpriteRenderer* renderer : stage.gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
    order.Add(renderer->sprite());

  const std::vector<const Engine::Texture*>& textures = order.textures();
  for (const Engine::Texture* texture : textures) texture->DecodeAhead();
  // The queue starts from the front; this thread from the back of what the first frame needs,
  // so the two meet in the middle.
  for (size_t i = first; i-- > 0;) textures[i]->Decode();
}

}  // namespace Sticker
