#pragma once
#include <string>
#include <vector>

#include "board/items/book_data.h"
#include "board/items/content.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/nested_book_parts.h"
#include "board/items/sticker_set.h"
#include "board/stage/item.h"
#include "board/stage/serializable_item.h"
#include "engine/assets/prefab.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/json/json.h"

namespace Engine {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Sticker {
class Background;
}

namespace Sticker::Items {

class StickerSlot;

// A picture of the level: the main book, or a nested book that opens from one of the main
// book's stickers. Its stage entry names its slots, backgrounds and decorations by object
// reference; references into other items of the stage are resolved once the stage is ready.
class Book : public Larrow::Item, public Larrow::ISerializableItem, public Engine::ITemplateConfigurable {
 public:
  static constexpr const char* kNestedBookSortingLayer = "NestedBook";
  static constexpr float kBookDepth = 40;

  // Stage entry.
  bool Deserialize(const std::string& data, std::string* error) override;
  std::string Serialize() const override;
  void OnStageReady() override;
  void OnValidate() override { Item::OnValidate(); }
  // A template may carry the same fields as the stage entry.
  bool Configure(const Engine::Json& data, std::string* error) override;
  bool Link(Engine::GameObject* root, std::string* error) override;

  // Once per book when the level is set up. A nested book gets its overlay, frame and close
  // button from `parts` and moves all of its sprites to the nested-book layer.
  void Initialize(const NestedBookParts& parts);
  // Every slot that the player fills is filled; build stickers do not count.
  bool IsCompleted() const;
  // The camera's boundary: the base picture's outline, in this book's space.
  Engine::PolygonCollider2D* GetCollider();
  // The slot of the sticker with this index in the level's master list.
  StickerSlot* GetRelatedStickerSlot(int stickerIndex) const;
  void SetCloseButtonEnabled(bool value);
  void SetTriggerSticker(StickerSlot* slot) { triggerSticker_ = slot; }
  StickerSlot* StickerTrigger() const { return triggerSticker_; }
  NestedBookCloseButton* CloseButton() const { return closeButton_.get(); }
  const std::vector<Background*>& Backgrounds() const { return backgrounds; }
  Engine::Vector3 InitialScale() const { return initialScale_; }

  // References into other items that could not be resolved, each with its reason; the
  // stickers concerned have no slot, collider or nested book.
  const std::vector<std::string>& UnresolvedReferences() const { return unresolved_; }

  BookData bookData;
  Content content;
  std::vector<StickerSet> stickerSets;
  std::vector<Engine::SpriteRenderer*> nestedForeignStickers;
  std::vector<Background*> backgrounds;  // [0] is the base picture and gives the book's bounds

 private:
  // What the entry said, kept to write it back and to resolve it in two passes.
  struct SetSource {
    std::string slot, collider, nestedBook;
    std::vector<std::string> reveals;
    std::vector<StickerSlot*> revealSlots;  // by reference; null until resolved
    Engine::Json white, outline, color, final;
  };

  bool Read(const Engine::Json& json, std::string* error);
  // Local references (inside this book) now, or foreign ones (other items) once the stage is
  // ready. A local failure is an error; a foreign one is recorded and logged.
  bool Resolve(bool foreign, std::string* error);
  std::string Describe(const Engine::Component* target, const std::string& fallback) const;
  void MakeNestedParts(const NestedBookParts& parts);

  StickerSlot* triggerSticker_ = nullptr;
  Engine::Weak<NestedBookCloseButton> closeButton_;
  Engine::Vector3 initialScale_{1, 1, 1};
  bool partsMade_ = false;
  Engine::Weak<Engine::PolygonCollider2D> boundary_;
  std::vector<SetSource> sources_;
  std::vector<std::string> backgroundRefs_;
  std::vector<Background*> backgroundsFound_;
  std::vector<std::string> foreignStickerRefs_;
  std::vector<Engine::SpriteRenderer*> foreignStickersFound_;
  std::vector<std::string> unresolved_;
};

}  // namespace Sticker::Items
