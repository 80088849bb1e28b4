#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/model/level_metadata.h"
#include "engine/core/event.h"
#include "engine/core/scene_singleton.h"
#include "progression/ui/overlay_use.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker {
class LevelMode;
}

namespace Sticker::UI {

// The menu's popup for a book already finished: its title and coloured picture, and what
// can be done with it: play it again from the start ("ReplayButton"), look at the finished
// picture ("ReplayPreviewButton"), save the picture to the gallery for a rewarded ad
// ("ReplayDownloadButton"), or close ("ReplayCloseButton").
class ReplayUIController : public Engine::SceneSingleton<ReplayUIController> {
 public:
  static constexpr const char* ReplayButtonName = "ReplayButton";
  static constexpr const char* PreviewButtonName = "ReplayPreviewButton";
  static constexpr const char* DownloadButtonName = "ReplayDownloadButton";
  static constexpr const char* CloseButtonName = "ReplayCloseButton";
  static constexpr const char* DownloadPlacement = "download_image_rv";
  static constexpr float ShowDuration = 0.15f;
  static constexpr float ShowOvershoot = 0.2f;

  static ReplayUIController* Create(Engine::Transform* parent);

  // Ignored while another popup holds the overlay.
  void Show(const Sticker::LevelMode& levelMode, int64_t level);
  void Hide();
  bool IsShown() const;

  // The buttons' actions.
  void ButtonReplay_OnClick();
  void ButtonPreview_OnClick();
  void ButtonDownload_OnClick();

  const Sticker::LevelMode* CurrentLevelMode() const { return levelMode_; }
  int64_t Level() const { return level_; }
  // The title as shown.
  std::string TitleText() const;

 protected:
  void OnDestroy() override;

 private:
  int64_t level_ = 0;
  const Sticker::LevelMode* levelMode_ = nullptr;
  std::optional<LevelMetadata> levelMetadata_;
  Engine::GameObject* window_ = nullptr;
  Engine::Text* textLevel_ = nullptr;
  Engine::Image* iconThumbnail_ = nullptr;
  Orvo::UI::ButtonEx* close_ = nullptr;
  Orvo::UI::ButtonEx* download_ = nullptr;
  // The gallery is asked one question at a time.
  bool isWaitingForPermission_ = false;
  OverlayUse overlay_;
  // Held while shown: the back key presses the close button.
  Engine::Subscription back_;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
