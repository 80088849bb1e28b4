#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/json/json.h"

namespace Engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker {
class LevelMode;
}

namespace Sticker::UI {

class BookUI;

// The menu: a bottom tab bar over four pages (home with the main and hard shelves, premium
// with the VIP books, collection, daily), one tile per book. Built from the stores every
// time the menu opens; it opens the page of the mode played last, each shelf scrolled to
// the player's current book.
class MainMenuUIController : public Engine::SceneSingleton<MainMenuUIController> {
 public:
  enum class Page { Home, Premium, Collection, Daily };
  // The home page's side ("main" or "hard") the player looked at last, kept across launches.
  static constexpr std::string_view PrefsLastLevelModeId = "last_levelmode_id";

  // Builds the menu's pages under `root` (the menu canvas).
  void Build(Engine::Transform* root);
  // The home page, under the header; null before Build.
  Engine::Transform* HomePage() const;

  // Opens a level from a shelf; a finished one opens the replay popup instead.
  void Play(const Sticker::LevelMode& levelMode, int64_t level);
  // Opens a level as it is, a finished one as its finished picture; with
  // `shouldDownloadImageOnInit` that picture is saved to the gallery once it shows.
  void Preview(const Sticker::LevelMode& levelMode, int64_t level, bool shouldDownloadImageOnInit);
  void SelectPage(Page page);
  void SetHardShown(bool hard);
  Page CurrentPage() const { return page_; }
  bool IsHardShown() const { return hard_; }
  static std::string PageName(Page page);
  static bool CanOpenPremiumPage();
  static bool CanOpenHardPage();
  const std::vector<BookUI*>& Tiles() const { return tiles_; }
  // Locks are decided when the menu starts; winning a book happens in another scene.
  bool IsPremiumLocked() const { return premiumLocked_; }
  bool IsHardLocked() const { return hardLocked_; }
  enum class Badge { Premium, Collection, Daily, HardMode };
  bool IsBadgeShown(Badge badge) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Shelf {
    Engine::ScrollRect* scroll = nullptr;
    std::vector<Engine::RectTransform*> tiles;
    const Sticker::LevelMode* scrollMode = nullptr;
  };
  Shelf BuildShelf(Engine::Transform* page, const std::string& name, float top, float bottom);
  void AddTiles(Shelf& shelf, const Sticker::LevelMode& mode, int32_t count);
  Engine::GameObject* BuildPage(Engine::Transform* root, const std::string& name);
  void BuildTabBar(Engine::Transform* root);
  void BuildHome(Engine::Transform* page);
  void ScrollShelves();
  // The tiles of the shelf shown that lie wholly in its view, named as in the state line.
  Engine::Json TilesInView() const;
  void OnPremiumPageSelected();
  void RememberSide(bool hard);
  void RefreshKeys();
  void SetBadge(Badge badge, bool shown);
  Engine::Routine ShowBadges();

  Page page_ = Page::Home;
  bool hard_ = false;
  Engine::GameObject* pages_[4] = {};
  Engine::GameObject* mainShelf_ = nullptr;
  Engine::GameObject* hardShelf_ = nullptr;
  Engine::GameObject* premiumShelf_ = nullptr;
  Engine::GameObject* premiumLockedPage_ = nullptr;
  Engine::GameObject* hardLockedPage_ = nullptr;
  Engine::GameObject* badges_[4] = {};
  bool premiumLocked_ = true;
  bool hardLocked_ = true;
  Engine::Text* switchLabel_ = nullptr;
  Engine::Text* keysLabel_ = nullptr;
  std::vector<Engine::GameObject*> tabHighlights_;
  std::vector<BookUI*> tiles_;
  std::vector<Shelf> shelves_;
  std::set<std::string> loggedFolders_;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
