#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/game_mechanic_mode.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "playscreen/tray/tray_palette.h"

namespace Engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker::UI {
class StickerUI;
}

namespace Sticker {

// The play screen's heads-up display over the board: the placed-stickers counter at the top
// and the sticker tray along the bottom. It also owns the drawing orders board objects use
// to sit above or below it, the heights of its bars that the camera keeps clear, and the
// slide of its bars out of the way after a win.
//
// The HUD canvas is placed just in front of the main camera (when there is one), so its
// drawing orders interleave with the board's sprites: a dragged sticker at DragSortingOrder
// passes over the tray, an overlay at OverlaySortingOrder stays under the HUD.
class InGameUIController : public Engine::SceneSingleton<InGameUIController> {
 public:
  static constexpr int SortingIndex = 9999;
  static constexpr int BoardSortingOrder = 10001;
  static constexpr int DragSortingOrder = 10002;
  static constexpr int OverlaySortingOrder = 9996;
  static constexpr int BelowOverlaySortingOrder = 9994;
  // The object layer every graphic of the tray panel is on, so a drop can ask whether the
  // finger is over the tray: IsPointerOverUI(px, LayerMask::GetMask({"StickerBoard"})).
  // Index 8 is taken unless something else already has that name or that index.
  static constexpr const char* StickerBoardLayerName = "StickerBoard";
  static constexpr int DefaultStickerBoardLayer = 8;
  // The tray's height above the safe area, as a share of the screen's height.
  static constexpr float BoardScreenShare = 0.22f;
  static constexpr int TileCount = 3;

  Engine::Color SilhouetteColor = UI::TrayPalette::kSilhouette;
  Engine::Color ReverseBlackColor = UI::TrayPalette::kReverseBlack;

  // Builds the HUD under `parent` (may be null) and returns its controller.
  static InGameUIController* Create(Engine::Transform* parent);
  // The layer index named StickerBoardLayerName, naming one first if none is.
  static int StickerBoardLayer();

  // The tray's tiles, left to right.
  std::vector<UI::StickerUI*> StickerUIs() const;
  // The spare row's tiles, left to right.
  std::vector<UI::StickerUI*> DummyStickerUIs() const;

  // World y of the tray panel's top edge, through the main camera (0 without one).
  float GetTopBoardYPosition() const;
  // World heights the board camera keeps clear, through the main camera (0 without one).
  // The tray panel, from the screen's bottom edge to its top edge.
  float GetBoardOffset() const;
  // The band of the counter at the top, from the safe area's top edge to the counter's
  // lower edge (the notch above it is not part of it).
  float GetRectTopButtonsOffset() const;
  // The HUD has no button bar at the bottom besides the tray.
  float GetRectBottomButtonsOffset() const { return 0; }
  // Screen height of the tray panel in pixels.
  float BoardScreenHeight() const;

  void SetCurrentPlacedSticker(int amount);
  void SetTargetPlacedSticker(int amount);
  // Stickers placed (normal mechanic) or found (reverse mechanic).
  void SetIconTextBoard(GameMechanicMode gameMechanicMode);

  // Puts the spare row one row-width to the right of the tray's row and switches it on.
  void SetupContentDummyOnRightSide(std::function<void()> onComplete);
  void HideContentDummy();
  void HideBoardUI();
  // Slides the counter up and the tray down off the screen over `duration`, switching each
  // off when it arrives. IsAllInGameUIHiding is true from the start of the first slide.
  void HideInGameUIAnimation(float duration);
  bool IsAllInGameUIHiding() const { return isAllInGameUIHiding_; }

  int GetDragSortingIndex() const { return DragSortingOrder; }
  int GetOverlaySortingIndex() const { return OverlaySortingOrder; }
  int GetBelowOverlaySortingIndex() const { return BelowOverlaySortingOrder; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }

  Engine::RectTransform* BoardUI() const { return boardUI_; }
  Engine::RectTransform* Content() const { return content_; }
  Engine::RectTransform* ContentDummy() const { return contentDummy_; }
  Engine::RectTransform* RectPlaced() const { return rectPlaced_; }
  Engine::Text* TextCurrentPlaced() const { return textCurrentPlaced_; }
  Engine::Text* TextTargetPlaced() const { return textTargetPlaced_; }
  Engine::Image* IconTextPlaced() const { return iconTextPlaced_; }
  Engine::Image* IconTextFound() const { return iconTextFound_; }
  Engine::Canvas* Canvas() const { return canvas_; }

 protected:
  void LateUpdate() override;

 private:
  void BuildCounter();
  void BuildBoard();
  void BuildRow(Engine::RectTransform* row, float tileSize);
  // Keeps the counter below the notch and the tray above the home indicator.
  void FitToSafeArea();
  Engine::Rect BoardScreenRect() const;
  // World height of `pixels` of screen height through the main camera.
  static float PixelsToWorld(float pixels);

  std::string sortingLayerName_ = "Default";
  Engine::Canvas* canvas_ = nullptr;
  Engine::Canvas* boardCanvas_ = nullptr;
  Engine::RectTransform* boardUI_ = nullptr;
  Engine::RectTransform* content_ = nullptr;
  Engine::RectTransform* contentDummy_ = nullptr;
  Engine::RectTransform* rectPlaced_ = nullptr;
  Engine::Image* iconTextPlaced_ = nullptr;
  Engine::Image* iconTextFound_ = nullptr;
  Engine::Text* textCurrentPlaced_ = nullptr;
  Engine::Text* textTargetPlaced_ = nullptr;
  Engine::Rect fittedSafeArea_;
  Engine::Vector2 fittedScreen_;
  bool isAllInGameUIHiding_ = false;
};

}  // namespace Sticker
