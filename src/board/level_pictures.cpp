#include "board/level_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

  // The queue starts from the front, this thread from the back of what the first frame
  // needs. The largest pictures go to the two ends and the smallest to the middle, so that
  // where the two meet, the picture one of them may wait for the other to finish is small.
  std::vector<const Engine::Texture*> bySize(order.textures().begin(), order.textures().begin() + first);
  std::stable_sort(bySize.begin(), bySize.end(), [](const Engine::Texture* a, const Engine::Texture* b) {
    return static_cast<int64_t>(a->width()) * a->height() > static_cast<int64_t>(b->width()) * b->height();
  });
  std::vector<const Engine::Texture*> textures, fromBack;
  for (size_t i = 0; i < bySize.size(); ++i) (i % 2 ? fromBack : textures).push_back(bySize[i]);
  textures.insert(textures.end(), fromBack.rbegin(), fromBack.rend());
  textures.insert(textures.end(), order.textures().begin() + first, order.textures().end());
  for (const Engine::Texture* texture : textures) texture->DecodeAhead();
  for (size_t i = first; i-- > 0;) textures[i]->Decode();
}

}  // namespace Sticker
