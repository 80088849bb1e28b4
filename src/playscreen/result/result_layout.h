#pragma once
#include <memory>

namespace Engine {
class Canvas;
class Image;
class ParticleEmitter;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker {

class RewardGroupUI;

// The result screen's widgets: a white card with the heading ribbon, the framed thumbnail
// with its completed badge and its round save button, the title, the new-level line, the
// coming-soon notice or an unlocked label (or the level's reward), and under the card the bonus offer and the
// navigation buttons. Drawn in code, like the HUD.
struct ResultLayout {
  static constexpr const char* CompletedText = "Level Complete!";
  static constexpr const char* DailyCompletedText = "Daily Challenge Complete!";
  static constexpr const char* ComingSoonText = "More books coming soon!";
  static constexpr const char* HardModeSuggestionText = "Meanwhile, try the Hard Mode books!";
  static constexpr const char* PremiumUnlockedText = "Premium books unlocked!";
  static constexpr const char* HardModeUnlockedText = "Hard Mode unlocked!";

  Engine::RectTransform* root = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::RectTransform *board = nullptr, *thumbFrame = nullptr, *completeBadge = nullptr, *comingSoon = nullptr,
                        *newBookInfo = nullptr, *adIcon = nullptr, *hardModeSuggestion = nullptr,
                        *premiumUnlocked = nullptr, *hardModeUnlocked = nullptr, *downloadIconGroup = nullptr,
                        *downloadSuccessGroup = nullptr, *downloadDoneIcon = nullptr;
  Engine::Text *textCompleted = nullptr, *textBookTitle = nullptr, *textNewBookInfo = nullptr,
               *textBonusReward = nullptr, *textDownloadSuccess = nullptr;
  Engine::Image* thumbnail = nullptr;
  Orvo::UI::ButtonEx *buttonBonus = nullptr, *buttonNext = nullptr, *buttonMenu = nullptr,
                     *buttonHardMode = nullptr, *buttonDownload = nullptr;
  Engine::ParticleEmitter* confetti = nullptr;
  // The level's own reward, in the notice's line; a hard level's notice then goes under it.
  RewardGroupUI* rewardGroup = nullptr;
  static constexpr float NoticeY = -470;
  static constexpr float NoticeUnderRewardsY = -545;

  static ResultLayout Build(Engine::Transform* parent);
  // The picture inside its frame, as large as fits without changing its shape.
  static void FitThumbnail(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite);
};

}  // namespace Sticker
