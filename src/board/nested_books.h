#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Sticker {

class GameController;

namespace Items {
class Book;
class StickerPiece;
}  // namespace Items

// The level's nested books: each opens over the main picture when its trigger sticker is
// tapped, keeps to its place and size on screen while open, and plays its completion (the
// colours filling in, its own finale) before closing once its last sticker lands.
class NestedBooks {
 public:
  explicit NestedBooks(GameController& controller) : controller_(controller) {}

  // Hidden until opened, drawn above the whole main picture.
  void Setup(Items::Book& nested);
  void Open(int stickerIndex, std::function<void()> onComplete);
  void Close();
  // Keeps the open book on its anchor at the camera's zoom, once it has grown open.
  void UpdatePlacement();
  // A dragged sticker of the open nested book matches the book's size on screen.
  void ResizeForOpenBook(Items::StickerPiece& piece, int stickerIndex) const;
  // Starts the completion when every slot of the open book is filled.
  void CheckComplete();

  // The open book, empty when none is open.
  const Engine::Weak<Items::Book>& Current() const { return current_; }
  // The trigger sticker index of the open nested book; 0 when none is open.
  int CurrentStickerIndex() const { return currentStickerIndex_; }
  bool IsScaling() const { return isScaling_; }
  // From a completed book's start until its trigger sticker has finished transforming.
  bool IsRevealing() const { return isRevealing_; }
  void SetRevealing(bool value) { isRevealing_ = value; }
  // The scale an open nested book has at the camera's current zoom.
  Engine::Vector3 Scale(const Items::Book& nested) const;
  // The world point the open nested book's centre keeps to.
  Engine::Vector3 Anchor() const;

 private:
  Engine::Routine CompleteSequence(Engine::Weak<Items::Book> book);
  void SwitchBoardLayers(bool nestedOpen);

  GameController& controller_;
  Engine::Weak<Items::Book> current_;
  int currentStickerIndex_ = 0;
  bool isScaling_ = false;
  bool isRevealing_ = false;
};

}  // namespace Sticker
