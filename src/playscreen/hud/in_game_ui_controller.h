#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/model/game_mechanic_mode.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "engine/json/json.h"
#include "playscreen/hud/gallery_permission.h"
#include "playscreen/hud/hud_download_button.h"
#include "playscreen/hud/hud_powerup_buttons.h"
#include "playscreen/hud/hud_slides.h"
#include "progression/model/powerup_type.h"
#include "progression/ui/palette.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {
class HealthPointUI;
class PowerupUI;
class RewardFlyIn;
class StickerUI;
}  // namespace Sticker::UI

namespace Sticker {

class IFlyInReward;

// The play screen's heads-up display over the board: a top bar with the home button, the
// placed-stickers counter and the key panel; a bottom bar with the two powerup buttons over
// the sticker tray; the hearts of the reverse mechanic; and, for a finished picture viewed
// again, the download button with its banner. It also owns the drawing orders board objects
// use to sit above or below it, the heights of its bars that the camera keeps clear, the
// slide of its bars out of the way after a win and back after a revive (HudSlides), and the
// fly-in of powerup rewards into their buttons (HudPowerupButtons); the download button is
// HudDownloadButton. It owns those three and forwards to them.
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
  // The canvas scales with the screen's width from this size.
  static constexpr Engine::Vector2 ReferenceResolution{1080, 1920};
  static constexpr float BoardScreenShare = 0.22f;
  static constexpr float MaxTileSize = 290;
  static constexpr float TileMargin = 44;  // above and below a tile, inside the panel
  static constexpr int TileCount = 3;
  static constexpr const char* NestedBookSortingLayerName = "NestedBook";
  // Object names of the HUD's buttons, found by scripted clicks.
  static constexpr const char* HomeButtonName = "HomeButton";
  static constexpr const char* DownloadButtonName = "ButtonDownload";
  // Layout, in reference units of a 1080 x 1920 screen.
  static constexpr float TopBarHeight = 148;     // below the safe area's top edge
  static constexpr float BottomBarHeight = 180;  // right above the tray
  static constexpr float PowerupButtonSize = 150;
  static constexpr float ButtonDownloadOutDistance = 800;
  static constexpr float DownloadMoveDuration = 0.75f;
  static constexpr float DownloadMoveOutDelay = 0.2f;
  static constexpr float SlideOvershoot = 0.25f;
  static constexpr const char* DownloadPlacement = "download_image_rv";
  static constexpr const char* SavedText = "Saved to Gallery";
  static constexpr const char* SaveFailedText = "Save Failed";

  Engine::Color SilhouetteColor = UI::Palette::kSilhouette;
  Engine::Color ReverseBlackColor = UI::Palette::kReverseBlack;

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
  // The top bar, from the safe area's top edge to the bar's lower edge (the notch above it
  // is not part of it).
  float GetRectTopButtonsOffset() const;
  // The powerup buttons' bar right above the tray.
  float GetRectBottomButtonsOffset() const;
  // Screen height of the tray panel in pixels.
  float BoardScreenHeight() const;

  void SetCurrentPlacedSticker(int amount);
  void SetTargetPlacedSticker(int amount);
  // Stickers placed (normal mechanic) or found (reverse mechanic).
  void SetIconTextBoard(GameMechanicMode gameMechanicMode);
  // The instruction to tap a sticker in place of the counter (true) or the counter (false);
  // nothing when the app hides both.
  void ShowTapTheStickerInstruction(bool value);

  // Drawing layer and order. A nested book draws the HUD and the tray on its own layer.
  void UpdateSortingLayer(bool isNestedBookActive);
  void SetSortingOrder(int sortOrder);
  // The in-game buttons under a tutorial's overlay, and back.
  void SetCanvasInGameButtonBelowOverlay();
  void ResetCanvasInGameButton();

  // The powerup buttons; null when the HUD was built without them.
  UI::PowerupUI* PowerUpHint() const { return powerUpHint_; }
  UI::PowerupUI* PowerUpCompass() const { return powerUpCompass_; }
  void HidePowerupButtons() { powerups_.Hide(); }
  void ForceDisablePowerUpCompass() { powerups_.ForceDisable(PowerupType::Compass); }
  void ForceDisablePowerUpHint() { powerups_.ForceDisable(PowerupType::Hint); }
  void RevokeForceDisablePowerUpCompass() { powerups_.RevokeForceDisable(PowerupType::Compass); }
  void RevokeForceDisablePowerUpHint() { powerups_.RevokeForceDisable(PowerupType::Hint); }
  // Freeze the buttons' live counts (while a reward flies in) and let them follow again.
  void PausePowerUpUpdateUI() { powerups_.PauseUpdateUI(); }
  void ResumePowerUpUpdateUI() { powerups_.ResumeUpdateUI(); }

  // The hearts of the reverse mechanic.
  void ShowHealthPointUI();
  void HideHealthPointUI();
  int GetHealthPoint() const;
  UI::HealthPointUI* HealthPointUI() const { return healthPointUI_; }

  // The fly-in of a powerup reward into its button. A single powerup reward flies `amount`
  // icons (-1: the reward's own amount); a bundle flies each powerup it holds with its own
  // amount. onComplete runs exactly once: after the last icon of a single reward arrives,
  // or on the next frame when nothing flies for the caller (a bundle, no icons, no reward).
  void SpawnReward(const IFlyInReward* reward, Engine::Vector2 startPosition, int amount,
                   std::function<void()> onComplete) {
    powerups_.SpawnReward(reward, startPosition, amount, std::move(onComplete));
  }

  // The download of a finished picture viewed again.
  void ShowDownloadButton() { download_.Show(); }
  void ButtonDownload_OnClick() { download_.OnClick(); }
  // How the gallery is asked for permission; granted at once unless set.
  void SetGalleryPermissionRequest(GalleryPermissionRequest request) {
    download_.SetPermissionRequest(std::move(request));
  }
  // The capture the download starts; call OnDownloadCaptureCompleted when it has finished.
  Engine::Event<> onDownloadCaptureRequested;
  // The gallery refused for good: the player may open the app's settings.
  Engine::Event<> onGallerySettingsRequested;
  void OnDownloadCaptureCompleted() { download_.OnCaptureCompleted(); }
  void MoveDownloadImageButton(bool moveIn) { download_.MoveButton(moveIn); }
  void MoveSavedPanel(bool moveIn, bool isSaveSuccess) { download_.MoveSavedPanel(moveIn, isSaveSuccess); }

  // The home button's press; the level controller answers by leaving for the menu.
  void ButtonHome_OnClick();
  Engine::Event<> onButtonHomeClicked;

  // Puts the spare row one row-width to the right of the tray's row and switches it on.
  void SetupContentDummyOnRightSide(std::function<void()> onComplete);
  void HideContentDummy();
  void HideBoardUI();
  // A finished picture viewed again: no tray and no powerup buttons, and the HUD remembers
  // it, since such a picture is the one its download button offers.
  void ShowFinishedPreview();
  bool IsFinishedPreview() const { return isFinishedPreview_; }
  Engine::Event<> onFinishedPreviewShown;
  // Slides the top bar up and the bottom bar and the tray down off the screen over
  // `duration` of real time, switching each off when it arrives. IsAllInGameUIHiding is
  // true from the start of the slide.
  void HideInGameUIAnimation(float duration) { slides_.Hide(duration); }
  // Slides them back (after a revive); onStart runs at once, onComplete after `duration`.
  void ShowInGameUIAnimationAfterHiding(float duration, std::function<void()> onStart,
                                        std::function<void()> onComplete) {
    slides_.Show(duration, std::move(onStart), std::move(onComplete));
  }
  bool IsAllInGameUIHiding() const { return slides_.IsHiding(); }
  // How far the slides move the bars, in canvas units.
  using SlideDistances = HudSlideDistances;
  SlideDistances GetSlideDistances() const { return slides_.Distances(); }
  // The welcome-gift button, when the screen has one; it slides with the top bar.
  void SetButtonWelcomeGift(Engine::Button* button) { slides_.SetButtonWelcomeGift(button); }

  int GetDragSortingIndex() const { return DragSortingOrder; }
  int GetOverlaySortingIndex() const { return OverlaySortingOrder; }
  int GetBelowOverlaySortingIndex() const { return BelowOverlaySortingOrder; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }

  Engine::RectTransform* BoardUI() const { return boardUI_; }
  Engine::RectTransform* RectTopButtons() const { return rectTopButtons_; }
  Engine::RectTransform* RectBottomButtons() const { return rectBottomButtons_; }
  Engine::RectTransform* RectTapTheSticker() const { return rectTapTheSticker_; }
  Engine::RectTransform* PanelKeys() const { return panelKeys_; }
  Engine::RectTransform* PanelSaved() const { return download_.PanelSaved(); }
  Engine::Text* TextSaved() const { return download_.TextSaved(); }
  Engine::RectTransform* PanelCurrencyHint() const { return panelCurrencyHint_; }
  Engine::RectTransform* PanelCurrencyCompass() const { return panelCurrencyCompass_; }
  Orvo::UI::ButtonEx* ButtonHome() const { return buttonHome_; }
  Orvo::UI::ButtonEx* ButtonDownload() const { return download_.Button(); }
  Engine::Canvas* CanvasInGameButton() const { return canvasInGameButton_; }
  Engine::Canvas* BoardCanvas() const { return boardCanvas_; }
  Engine::Canvas* HealthPointUICanvas() const { return healthPointUICanvas_; }
  UI::RewardFlyIn* FlyIn() const { return flyIn_; }
  Engine::RectTransform* Content() const { return content_; }
  Engine::RectTransform* ContentDummy() const { return contentDummy_; }
  Engine::RectTransform* RectPlaced() const { return rectPlaced_; }
  Engine::Text* TextCurrentPlaced() const { return textCurrentPlaced_; }
  Engine::Text* TextTargetPlaced() const { return textTargetPlaced_; }
  Engine::Image* IconTextPlaced() const { return iconTextPlaced_; }
  Engine::Image* IconTextFound() const { return iconTextFound_; }
  Engine::Canvas* Canvas() const { return canvas_; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildTopBar();
  void BuildBottomBar();
  void BuildHealthPoints();
  void ApplyDisplaySwitches();
  void FillState(Engine::Json& state) const;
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
  Engine::Canvas* canvasInGameButton_ = nullptr;
  Engine::Canvas* healthPointUICanvas_ = nullptr;
  UI::HealthPointUI* healthPointUI_ = nullptr;
  Engine::RectTransform* rectTopButtons_ = nullptr;
  Engine::RectTransform* rectBottomButtons_ = nullptr;
  Engine::RectTransform* rectTapTheSticker_ = nullptr;
  Engine::RectTransform* panelKeys_ = nullptr;
  Engine::Text* textKeys_ = nullptr;
  Engine::RectTransform* panelCurrencyHint_ = nullptr;
  Engine::RectTransform* panelCurrencyCompass_ = nullptr;
  Orvo::UI::ButtonEx* buttonHome_ = nullptr;
  Engine::Subscription back_;
  UI::PowerupUI* powerUpHint_ = nullptr;
  UI::PowerupUI* powerUpCompass_ = nullptr;
  UI::RewardFlyIn* flyIn_ = nullptr;
  int stateProviderId_ = 0;
  Engine::Canvas* boardCanvas_ = nullptr;
  Engine::RectTransform* boardUI_ = nullptr;
  Engine::RectTransform* content_ = nullptr;
  Engine::RectTransform* contentDummy_ = nullptr;
  Engine::RectTransform* rectPlaced_ = nullptr;
  Engine::Image* iconTextPlaced_ = nullptr;
  Engine::Image* iconTextFound_ = nullptr;
  Engine::Text* textCurrentPlaced_ = nullptr;
  Engine::Text* textTargetPlaced_ = nullptr;
  bool isFinishedPreview_ = false;
  Engine::Rect fittedSafeArea_;
  Engine::Vector2 fittedScreen_;
  HudSlides slides_{*this};
  HudPowerupButtons powerups_{*this};
  HudDownloadButton download_{*this};
};

}  // namespace Sticker
