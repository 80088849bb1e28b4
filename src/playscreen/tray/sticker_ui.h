#pragma once
#include <functional>
#include <memory>
#include <string>

#include "board/ports/tray_tile.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

class CustomStickerUI;

// One tile of the tray. It shows one sticker of the level and turns a press, drag and
// release on it into events for the level controller, which decides what the tile shows
// and when. Positions in the events are screen pixels, origin top-left.
class StickerUI : public Engine::Component,
                  public TrayTile,
                  public Engine::IPointerDownHandler,
                  public Engine::IInitializePotentialDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IPointerUpHandler {
 public:
  using Context = TrayTileContext;

  // Builds a tile of `size` canvas units under `parent` (a row of the tray): a white card on
  // a soft shadow, the sticker picture, and the hidden number badge.
  static StickerUI* Create(Engine::Transform* parent, const std::string& name, Engine::Vector2 size);

  // stickerIndex, stickerUIIndex, position, isOverUIObject (always false).
  Engine::Event<int, int, Engine::Vector2, bool> OnClicked;
  // stickerIndex, position, isOverUIObject (always false).
  Engine::Event<int, Engine::Vector2, bool> OnDragged;
  // stickerIndex, stickerUIIndex, position, isOverUIObject (always false).
  Engine::Event<int, int, Engine::Vector2, bool> OnReleased;

  // Stickers are drawn at 100 px per board unit, sized for the board; their native size in
  // the tray is taken 2.5 times larger so a sticker fills its card like a real one would.
  static constexpr float IconPixelsPerUnitMultiplier = 0.4f;
  static constexpr Engine::Vector2 FittedScale{0.9f, 0.9f};
  static constexpr Engine::Vector3 NativeScale{0.7f, 0.7f, 1};

  // Scale of a picture shrunk into the tile, and of one that already fits.
  Engine::Vector2 defaultScaledSize = FittedScale;
  Engine::Vector3 scaledSize = NativeScale;

  void SetContext(const Context& context) override { context_ = context; }
  const Context& context() const { return context_; }

  void Initialize(std::shared_ptr<Engine::Sprite> outlineSprite, std::shared_ptr<Engine::Sprite> coloredSprite,
                  int stickerIndex) override;
  void InitializeWithCustomStickerUI(CustomStickerUI* customStickerUI, std::shared_ptr<Engine::Sprite> coloredSprite,
                                     int stickerIndex) override;
  // Available: the sticker ready to be picked up (in colour in the reverse mechanic).
  void Show() override;
  // Silhouette: the sticker's dark shape while its piece is away from the tray: the coloured
  // picture's shape in the silhouette tint.
  void Hide() override;
  void ShowByScaleOutback();
  void HideByScaleOutback();
  // The tile answers a tap on its sticker on the board: a flash and a wobble, the sticker's
  // own look, then it shrinks away; `onComplete` runs once the picture is gone.
  void RevealSprite(std::function<void()> onComplete) override;
  // Empty: no picture, no badge.
  void ResetUI() override;
  void SetIsFilled() override { isFilled_ = true; }
  void UpdateUIIndex() override;
  bool ShownInBoardUI() const override;
  // Ends a running pop at once, its closing step included.
  void CompleteSpawnScaleAnimation();

  bool IsFilled() const override { return isFilled_; }
  int StickerIndex() const override { return stickerIndex_; }
  int StickerUIIndex() const override { return stickerUIIndex_; }
  bool IsInteractable() const override { return isInteractable_; }
  void SetIsInteractable(bool value) { isInteractable_ = value; }
  bool IsIconNumberActive() const { return isIconNumberActive_; }
  Engine::Vector3 FinalStickerSize() const { return finalStickerSize_; }
  Engine::Color silhouetteColor() const { return silhouetteColor_; }
  const std::shared_ptr<Engine::Sprite>& OutlineSprite() const { return outlineSprite_; }
  const std::shared_ptr<Engine::Sprite>& ColoredSprite() const { return coloredSprite_; }
  // The coloured picture's shape in flat white, which the silhouette look tints.
  const std::shared_ptr<Engine::Sprite>& SilhouetteSprite() const { return silhouetteSprite_; }

  Engine::Image* IconSticker() const { return iconSticker_; }
  Engine::Image* IconNumber() const { return iconNumber_; }
  Engine::Text* TextNumber() const { return textNumber_; }
  Engine::RectTransform* rectTransform() const;

  PressEvent& Clicked() override { return OnClicked; }
  DragEvent& Dragged() override { return OnDragged; }
  PressEvent& Released() override { return OnReleased; }
  Engine::Vector2 RowPosition() const override;
  void SetRowPosition(Engine::Vector2 anchoredPosition) override;
  void SetRowOrder(int siblingIndex) override;

  void OnClickEventTrigger(Engine::PointerEventData& data);
  void OnDragEventTrigger(Engine::PointerEventData& data);
  void OnReleaseEventTrigger(Engine::PointerEventData& data);

  void OnPointerDown(Engine::PointerEventData& data) override { OnClickEventTrigger(data); }
  // The press itself starts the drag: no threshold to cross first.
  void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override { OnDragEventTrigger(data); }
  void OnPointerUp(Engine::PointerEventData& data) override { OnReleaseEventTrigger(data); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Finds the tile's parts by name and takes its place in the row: once, when created.
  void Bind();
  void SetStickerSize();
  void SetColoredSprite(std::shared_ptr<Engine::Sprite> coloredSprite);
  // Shows a picture at the pixel scale the sizing chose, centred in the tile.
  void SetPicture(const std::shared_ptr<Engine::Sprite>& sprite);
  Engine::Vector2 NativeSize(const Engine::Sprite& sprite) const;
  void ApplyAvailableLook();
  void ApplySilhouetteLook();
  void UpdateSilhouetteColor();
  // Jumps to `fraction` of the resting scale and grows back to it.
  void Pop(float fraction, float duration, float overshoot, std::function<void()> onComplete = {});
  void SpawnPop();
  void ReturnBadgeToTile();
  Engine::Transform* iconTransform() const;

  Engine::Image* iconSticker_ = nullptr;
  Engine::Image* iconNumber_ = nullptr;
  Engine::Text* textNumber_ = nullptr;
  Engine::Vector3 finalStickerSize_{1, 1, 1};
  // Canvas units per picture pixel at the resting scale's base: set by the sizing.
  float pictureUnitsPerPixel_ = 1;
  int stickerUIIndex_ = 0;
  bool isIconNumberActive_ = false;
  Engine::Color silhouetteColor_;
  std::shared_ptr<Engine::Sprite> outlineSprite_;
  std::shared_ptr<Engine::Sprite> coloredSprite_;
  std::shared_ptr<Engine::Sprite> silhouetteSprite_;
  bool isFilled_ = false;
  int stickerIndex_ = -1;
  bool isInteractable_ = true;
  Context context_;
  Engine::TweenHandle popTween_;
  Engine::TweenSequence revealSequence_;
};

}  // namespace Sticker::UI
