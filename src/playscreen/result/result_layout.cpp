/*
 * Builds the result screen's widget tree in code and returns plain pointers to the parts that
 * change later. Build makes the root canvas first, then hangs the card's contents from the board
 * and the bonus and navigation buttons from the root, so those buttons do not depend on the board
 * being shown. The confetti goes under the main camera instead. Widgets are laid out in their
 * final places, and the controller hides them until their turn. FitThumbnail is called separately,
 * once a picture is there.
 */
#include "playscreen/result/result_layout.h"

#include "progression/ui/popup_widgets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/hud_sprites.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/reward_group_ui.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/ui/button_ex.h"

namespace Sticker {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;
using UI::TraySprites;
namespace Palette = UI::Palette;

namespace {

// The widget sizes and positions below are in units of this canvas, which the scaler in Build fits
// to the real screen.
constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr const char* kSortingLayer = "UI";
constexpr Vector2 kBoardSize{900, 1160};
constexpr float kBoardY = 190;
constexpr float kThumbBox = 560;
constexpr float kThumbFramePadding = 24;
constexpr Vector2 kButtonSize{640, 160};
// Measured from the root, not the board. With buttons 160 high, the bonus covers -690 to -530 and
// the navigation row -880 to -720, so 30 units stay free between them.
constexpr float kBonusY = -610;
constexpr float kNavY = -800;
constexpr float kDownloadSize = 132;
// The card from the top down: ribbon, framed thumbnail, title, the new-level line, then one
// line that is either the coming-soon notice (with the hard-mode suggestion under it) or an
// unlocked label; they never show together.
constexpr float kThumbY = 160;
constexpr float kTitleY = -255;
constexpr float kNewBookInfoY = -360;
// Shared through the header because the controller moves the notice between this line and
// NoticeUnderRewardsY.
constexpr float kNoticeY = ResultLayout::NoticeY;
// The card's lower edge is at -580 in board units; this line, 56 high, ends at -568 and so just
// stays on it.
constexpr float kSuggestionY = -540;
constexpr Vector2 kSavedSize{420, 80};

const Color kRibbon = Color::FromRGBA8(0xff, 0x7a, 0x59);
const Color kRibbonShade = Color::FromRGBA8(0xd9, 0x55, 0x3b);
const Color kBadge = Color::FromRGBA8(0x4c, 0xc3, 0x6a);
const Color kAccent = Color::FromRGBA8(0x8e, 0x5c, 0xe8);
const Color kAdBadge = Color::FromRGBA8(0xff, 0xd2, 0x3f);

using namespace UI::PopupWidgets;

// The result screen's buttons: large pills with a shadow, a shine and a fadeable group.
Orvo::UI::ButtonEx* MakeButton(const char* name, Transform* parent, Vector2 position, const std::string& caption,
                               Color face, Color lip, Text** captionOut = nullptr) {
  PillStyle style;
  style.size = kButtonSize;
  return PillButton(name, parent, position, caption, face, lip, style, captionOut);
}

// Hangs the emitter from the camera and measures it in multiples of the orthographic size h, so
// the shower covers the same share of any view. Without a camera it has no parent and h is 5,
// which gives a start height of 5.25 and speeds from 1.5 to 4.5.
Engine::ParticleEmitter* MakeConfetti() {
  Engine::Camera* cam = Engine::Camera::main();
  auto* go = GameObject::Create("ResultConfetti", cam ? cam->transform() : nullptr);
  auto* confetti = go->AddComponent<Engine::ParticleEmitter>();
  const float h = cam ? cam->orthographicSize() : 5.0f;
  go->transform()->SetLocalPosition({0, h * 1.05f, 5});
  confetti->SetSortingLayerName(kSortingLayer);
  confetti->SetSortingOrder(ResultUIController::CanvasSortingOrder + 5);
  confetti->playOnAwake = false;
  confetti->looping = false;
  confetti->duration = 1.5f;
  confetti->rateOverTime = 60;
  confetti->bursts = {{0, 70}};
  // One run makes about 70 + 60 * 1.5 = 160 pieces, below this cap; the last are gone about 1.5 +
  // 3.5 = 5 seconds after the start.
  confetti->maxParticles = 300;
  confetti->shape = Engine::ParticleShape::Cone;
  confetti->coneAngle = 70;
  confetti->startLifetime = {2.5f, 3.5f};
  confetti->startSpeed = {h * 0.3f, h * 0.9f};
  confetti->startSize = {h * 0.02f, h * 0.035f};
  confetti->gravity = {0, -h * 0.35f, 0};
  confetti->startColor = kAdBadge;
  confetti->colorOverLifetimeStart = Color::white();
  confetti->colorOverLifetimeEnd = Color{1, 1, 1, 0};
  confetti->simulationSpace = Engine::ParticleSpace::World;
  // Keeps falling while game time is slowed or stopped, like the controller's waits, which count
  // real seconds.
  confetti->useUnscaledTime = true;
  confetti->sprite = TraySprites::RoundedRect(4);
  confetti->SetRandomSeed(0xc0ffee);
  // Downwards from the top edge, spread wide.
  go->transform()->SetLocalEulerAngles({0, 0, 180});
  return confetti;
}

}  // namespace

ResultLayout ResultLayout::Build(Transform* parent) {
  ResultLayout l;
  l.root = Engine::RectLayout::Child("ResultUI", parent);
  auto* canvasGo = l.root->gameObject();
  l.canvas = canvasGo->AddComponent<Engine::Canvas>();
  // Without a main camera the canvas keeps its default render mode; the controller checks that
  // mode before it adjusts the overlay.
  if (Engine::Camera* cam = Engine::Camera::main()) {
    l.canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    l.canvas->SetWorldCamera(cam);
    l.canvas->planeDistance = 1;
  }
  l.canvas->sortingOrder = ResultUIController::CanvasSortingOrder;
  l.canvas->SetSortingLayerName(kSortingLayer);
  auto* scaler = canvasGo->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  // The whole reference area stays on screen, from tall phones to 4:3 tablets.
  scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;

  l.board = Rect("ResultBoard", l.root, kBoardSize, {0, kBoardY});
  Shadow(l.board, 64, 36, 18);
  Picture(Rect("Card", l.board, kBoardSize, {0, 0}), TraySprites::RoundedRect(64), Color::white(), true, true);

  // Centred on the card's top edge at 580, so half of the ribbon stands out above it. The lip is
  // the same shape 10 units lower, which leaves a darker rim under the face.
  RectTransform* ribbon = Rect("Ribbon", l.board, {780, 150}, {0, kBoardSize.y / 2});
  Picture(Rect("Lip", ribbon, {780, 150}, {0, -10}), TraySprites::RoundedRect(40), kRibbonShade);
  Picture(Rect("Face", ribbon, {780, 150}, {0, 0}), TraySprites::RoundedRect(40), kRibbon);
  l.textCompleted = Label(Rect("TextCompleted", ribbon, {720, 130}, {0, 0}), CompletedText, 76,
                            Color::white(), true, kRibbonShade);

  // 560 + 2 * 24 = 608, so a square picture gets a cream border of 24 units.
  const float frameSize = kThumbBox + 2 * kThumbFramePadding;
  l.thumbFrame = Rect("ThumbFrame", l.board, {frameSize, frameSize}, {0, kThumbY});
  Shadow(l.thumbFrame, 36, 20, 10);
  Picture(Rect("Frame", l.thumbFrame, {frameSize, frameSize}, {0, 0}), TraySprites::RoundedRect(36), Palette::kCream);
  l.thumbnail = Rect("Thumbnail", l.thumbFrame, {kThumbBox, kThumbBox}, {0, 0})->gameObject()->AddComponent<Image>();
  l.thumbnail->raycastTarget = false;
  // Transparent until FitThumbnail supplies a sprite, so a level without a picture shows the plain
  // frame and not a white square.
  l.thumbnail->SetColor(Color{1, 1, 1, 0});

  // The centre is at 304 - 20 = 284 and 160 + 304 - 20 = 444, 20 units inside the frame's
  // upper-right corner. It is a child of the board, not of the frame, so it can pop in separately.
  l.completeBadge = Rect("CompleteBadge", l.board, {150, 150}, {frameSize / 2 - 20, kThumbY + frameSize / 2 - 20});
  Shadow(l.completeBadge, 75, 14, 6);
  Picture(Rect("Disc", l.completeBadge, {150, 150}, {0, 0}), TraySprites::Disc(150), kBadge);
  Label(Rect("Check", l.completeBadge, {150, 150}, {0, 4}), "\u2714", 96, Color::white());

  l.textBookTitle = Label(Rect("TextBookTitle", l.board, {800, 100}, {0, kTitleY}), "", 68, Palette::kPlayInk);
  l.newBookInfo = Rect("NewBookInfo", l.board, {800, 120}, {0, kNewBookInfoY});
  l.textNewBookInfo = Label(l.newBookInfo, "", 48, kAccent);
  l.comingSoon = Rect("ComingSoon", l.board, {700, 90}, {0, kNoticeY});
  Picture(Rect("Pill", l.comingSoon, {700, 90}, {0, 0}), TraySprites::RoundedRect(45),
           Color::FromRGBA8(0xf0, 0xe8, 0xff));
  Label(Rect("Text", l.comingSoon, {660, 76}, {0, 0}), ComingSoonText, 44, kAccent);
  l.hardModeSuggestion = Rect("HardModeSuggestion", l.board, {700, 56}, {0, kSuggestionY});
  Label(l.hardModeSuggestion, HardModeSuggestionText, 38, Palette::kPlayInk);
  l.premiumUnlocked = Rect("PremiumUnlocked", l.board, {700, 90}, {0, kNoticeY});
  Label(l.premiumUnlocked, PremiumUnlockedText, 52, kBadge);
  l.hardModeUnlocked = Rect("HardModeUnlocked", l.board, {700, 90}, {0, kNoticeY});
  Label(l.hardModeUnlocked, HardModeUnlockedText, 52, kBadge);
  // At -470 + 15 = -455, on the notice's line; the controller lowers the notice when a reward is
  // shown.
  l.rewardGroup = RewardGroupUI::Create(l.board, 800, kNoticeY + 15);

  // The save button sits on the thumbnail's lower-left corner, like the badge on the other;
  // once the picture is saved, its message hangs on the frame's lower edge.
  const Vector2 frameCorner{-frameSize / 2 + 20, kThumbY - frameSize / 2 + 20};
  // Centred at 160 - 304 + 20 = -124 and 80 high, it covers -164 to -84 and so straddles the
  // frame's edge at -144.
  l.downloadSuccessGroup = Rect("DownloadMessage", l.board, kSavedSize, {0, kThumbY - frameSize / 2 + 20});
  Shadow(l.downloadSuccessGroup, 40, 12, 6);
  Picture(Rect("Pill", l.downloadSuccessGroup, kSavedSize, {0, 0}), TraySprites::RoundedRect(40),
          Palette::kBlueButton);
  l.textDownloadSuccess =
      Label(Rect("Text", l.downloadSuccessGroup, {kSavedSize.x - 40, kSavedSize.y - 16}, {0, 0}), "", 40,
            Color::white());
  RectTransform* downloadRt =
      Rect(ResultUIController::DownloadButtonName, l.board, {kDownloadSize, kDownloadSize}, frameCorner);
  Shadow(downloadRt, 66, 14, 8);
  Image* downloadFace = Picture(Rect("Face", downloadRt, {kDownloadSize, kDownloadSize}, {0, 0}),
                                TraySprites::Disc(132), Palette::kBlueButton, true, true);
  l.downloadIconGroup = Rect("Icon", downloadRt, {76, 76}, {0, 0});
  Picture(l.downloadIconGroup, UI::HudSprites::DownloadIcon(76), Color::white());
  l.downloadDoneIcon = Rect("Done", downloadRt, {kDownloadSize, kDownloadSize}, {0, 4});
  Label(l.downloadDoneIcon, "\u2714", 72, Color::white());
  // The tick lies over the download icon, so it starts hidden.
  l.downloadDoneIcon->gameObject()->SetActive(false);
  l.buttonDownload = downloadRt->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  l.buttonDownload->SetTargetGraphic(downloadFace);
  downloadRt->gameObject()->AddComponent<UI::UITouchBlocker>();

  l.buttonBonus = MakeButton(ResultUIController::BonusButtonName, l.root, {0, kBonusY}, "", Palette::kGreenButton,
                             Palette::kGreenButtonLip, &l.textBonusReward);
  // Makes room for the ad icon: the caption is 640 - 230 = 410 wide around 70 and covers -135 to
  // 275, while the icon, centred at -320 + 90 = -230, ends at -175. MakeButton must have filled
  // textBonusReward first.
  auto* captionRt = static_cast<RectTransform*>(l.textBonusReward->transform());
  captionRt->SetSizeDelta({kButtonSize.x - 230, kButtonSize.y - 40});
  captionRt->SetAnchoredPosition({70, 0});
  l.adIcon = Rect("AdIcon", l.buttonBonus->transform(), {110, 80}, {-kButtonSize.x / 2 + 90, 0});
  Picture(l.adIcon, TraySprites::RoundedRect(24), kAdBadge);
  Label(Rect("Text", l.adIcon, {100, 70}, {0, 0}), "AD", 44, Palette::kGreenButtonLip);

  // The three navigation buttons occupy the same place; the controller shows one of them.
  l.buttonNext = MakeButton(ResultUIController::NextButtonName, l.root, {0, kNavY}, "Next Level", Palette::kBlueButton,
                            Palette::kBlueButtonLip);
  l.buttonMenu = MakeButton(ResultUIController::MenuButtonName, l.root, {0, kNavY}, "Menu", Palette::kOrangeButton,
                            Palette::kOrangeButtonLip);
  l.buttonHardMode = MakeButton(ResultUIController::HardModeButtonName, l.root, {0, kNavY}, "Hard Mode",
                                Palette::kRoseButton, Palette::kRoseButtonLip);
  l.confetti = MakeConfetti();
  return l;
}

// Scales by the tighter side: a 1024 x 768 picture gets min(0.547, 0.729) and becomes 560 x 420,
// and a 280 x 140 one is enlarged to 560 x 280. Sides below 1 count as 1, which avoids dividing by
// zero. A null sprite changes nothing.
void ResultLayout::FitThumbnail(Image& image, std::shared_ptr<Engine::Sprite> sprite) {
  if (!sprite) return;
  const auto r = sprite->rect();
  const float scale = std::min(kThumbBox / std::max(r.width, 1.0f), kThumbBox / std::max(r.height, 1.0f));
  static_cast<RectTransform*>(image.transform())->SetSizeDelta({r.width * scale, r.height * scale});
  image.type = Image::Type::Simple;
  image.SetSprite(std::move(sprite));
  image.SetColor(Color::white());
}

}  // namespace Sticker
