/*
 * Builds the menu's pages, shelves and tab bar in code, then decides what the player sees first.
 * Build creates the objects and fills the tile and shelf lists; Start then fixes the two locks,
 * picks the page and side, lays out and scrolls the shelves, and subscribes to key changes. A tile
 * click goes to Play, which hands a finished book to the replay popup and otherwise passes through
 * Preview to LevelSelection and OpenGame. page_, hard_ and the lock flags steer which shelf,
 * locked page and badge are visible, so they are set before the methods that read them run.
 */
#include "progression/menu/main_menu_ui_controller.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "progression/menu/book_tile_view.h"
#include "progression/menu/book_ui_variants.h"
#include "progression/menu/grid_layout_group_ex.h"
#include "progression/menu/locked_page_view.h"
#include "progression/menu/replay_ui_controller.h"
#include "progression/menu/shelf_scroll.h"
#include "progression/model/chapter.h"
#include "progression/model/level.h"
#include "progression/model/hard_mode_controller.h"
#include "progression/model/level_gates.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "services/app_services.h"
#include "services/prefs/secure_prefs.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using namespace Engine;

namespace {

// The header and tab bar heights are also the insets BuildPage uses, so a change here moves the
// pages along with the bars.
constexpr float kHeader = 190;
constexpr float kTabBar = 210;
constexpr int32_t kVipAdsNeeded[] = {1, 2};
// The order of these names and of the labels below must match the Page enum, since BuildTabBar
// casts the loop index to a Page.
const char* const kTabNames[] = {"TabHome", "TabPremium", "TabCollection", "TabDaily"};
const char* const kTabLabels[] = {"Home", "Premium", "Collection", "Daily"};
const char* const kPremiumLockedText = "Win $ books to open the premium books";
const char* const kHardLockedText = "Win $ books to open the hard books";

// Any score above 0 means the book was won once.
bool IsMainWon(int64_t level) { return Orvo::Level::GetScore(Sticker::LevelMode::Normal.id, level) > 0; }

// A chapter's own count wins when it is above 0. Otherwise descriptors are probed from 1 upward
// until the first gap: with 1, 2 and 4 present the count is 2. The probe stops at 200 at the
// latest.
int32_t LevelCountOf(const Sticker::LevelMode& mode) {
  if (const Orvo::Chapter* chapter = mode.Chapter(); chapter && chapter->LevelCount() > 0) return chapter->LevelCount();
  int32_t count = 0;
  while (count < 200 && mode.LoadMetadata(count + 1)) ++count;
  return count;
}


// Picks the tile behaviour by mode; a mode that matches none of the tests, such as Normal, gets
// the plain BookUI.
BookUI* AddBookComponent(GameObject* go, const Sticker::LevelMode& mode, int64_t level) {
  if (mode == Sticker::LevelMode::Premium) return go->AddComponent<BookUIPremium>();
  if (mode == Sticker::LevelMode::Hard) return go->AddComponent<BookUIHardMode>();
  if (mode == Sticker::LevelMode::Collection) return go->AddComponent<BookUICollection>();
  if (mode == Sticker::LevelMode::Daily) return go->AddComponent<BookUIDaily>();
  if (mode == Sticker::LevelMode::Vip) {
    auto* vip = go->AddComponent<BookUIVip>();
    // Odd VIP books need 1 and even ones 2: level 1 gives index 0, level 2 index 1, level 3 index
    // 0 again. Levels count from 1, which keeps the index from going negative.
    vip->minRvCount = kVipAdsNeeded[(level - 1) % 2];
    return vip;
  }
  return go->AddComponent<BookUI>();
}

// The outermost folder of a descriptor path ("Metadata/", "Metadata/Premiums/") that the
// content lacks; empty when they are all there.
std::string MissingFolderOf(const std::string& metadataPath) {
  std::string folder;
  // Each turn extends the prefix to the next slash, so a parent is tested before its child:
  // "Metadata/Premiums/" checks "Metadata/" and then the whole path. Text after the last slash is
  // not tested.
  for (size_t slash = metadataPath.find('/'); slash != std::string::npos; slash = metadataPath.find('/', slash + 1)) {
    folder = metadataPath.substr(0, slash + 1);
    // With an error code the check does not throw; a folder that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(Resources::root() / folder, ec)) return folder;
  }
  return {};
}

}  // namespace

// Home leaves the switch and shares the final return, which also answers for a value outside the
// enum.
std::string MainMenuUIController::PageName(Page page) {
  switch (page) {
    case Page::Premium: return "premium";
    case Page::Collection: return "collection";
    case Page::Daily: return "daily";
    case Page::Home: break;
  }
  return "home";
}

// The gate is a single main book: a score of at least 1 on it opens the page, whatever the scores
// of the other books. CanOpenHardPage works the same way with its own level.
bool MainMenuUIController::CanOpenPremiumPage() {
  return Orvo::Level::GetScore(Sticker::LevelMode::Normal.id, LevelGates::MinLevelToPlayPremium) >= 1;
}

bool MainMenuUIController::CanOpenHardPage() {
  return Orvo::Level::GetScore(Sticker::LevelMode::Normal.id, LevelGates::MinLevelToPlayHard) >= 1;
}

// A badge slot is null until the build methods fill it, and such a slot reads as not shown.
bool MainMenuUIController::IsBadgeShown(Badge badge) const {
  const GameObject* go = badges_[static_cast<int>(badge)];
  return go && go->activeSelf();
}

void MainMenuUIController::SetBadge(Badge badge, bool shown) {
  if (GameObject* go = badges_[static_cast<int>(badge)]) go->SetActive(shown);
}

Transform* MainMenuUIController::HomePage() const { return pages_[0] ? pages_[0]->transform() : nullptr; }

// The page is stretched over the root and then cut by 210 at the bottom and 190 at the top, so a
// root 1920 high leaves a page 1520 high. The top inset is negative because offsets count upward.
GameObject* MainMenuUIController::BuildPage(Transform* root, const std::string& name) {
  RectTransform* page = RectLayout::Stretched(name, root);
  page->SetOffsetMin({0, kTabBar});
  page->SetOffsetMax({0, -kHeader});
  return page->gameObject();
}

// Makes an empty vertical shelf: a clipping viewport, a content rect that grows with its grid, and
// the scroll that joins them. The returned Shelf has no tiles and no scrollMode until AddTiles
// runs on it.
MainMenuUIController::Shelf MainMenuUIController::BuildShelf(Transform* page, const std::string& name, float top,
                                                              float bottom) {
  RectTransform* viewport = RectLayout::Stretched(name, page);
  viewport->SetOffsetMin({30, bottom});
  viewport->SetOffsetMax({-30, -top});
  viewport->gameObject()->AddComponent<RectMask2D>();
  // The fully transparent image gives the viewport a surface of its own for pointer hits, so the
  // gaps between tiles belong to the shelf too.
  auto* catcher = viewport->gameObject()->AddComponent<Image>();
  catcher->SetColor(Color(1, 1, 1, 0));
  RectTransform* content = RectLayout::Child("Content", viewport);
  // Content is pinned to the viewport's top edge with its pivot there, so extra height extends
  // downward and the first row stays in place.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  content->SetSizeDelta({0, 0});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = BookTileView::kSize;
  grid->spacing = {24, 30};
  grid->padding = RectOffset{0, 0, 24, 40};
  grid->childAlignment = TextAnchor::UpperCenter;
  // The height follows the grid's preferred size, so the scroll range grows with the number of
  // tiles without being computed here.
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* balanced = content->gameObject()->AddComponent<GridLayoutGroupEx>();
  balanced->container = content;
  balanced->gridLayout = grid;
  balanced->maxColumnCount = 3;
  Shelf shelf;
  shelf.scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  shelf.scroll->horizontal = false;
  shelf.scroll->SetContent(content);
  return shelf;
}

// Adds one tile per level, numbered from 1, and may be called again to append another mode to the
// same shelf. The mode is kept by address in the click handler and in scrollMode, so it must
// outlive the menu; a temporary copy would not do.
void MainMenuUIController::AddTiles(Shelf& shelf, const Sticker::LevelMode& mode, int32_t count) {
  Transform* content = shelf.scroll->content();
  // A whole folder gone is told once, not once for each of its books.
  const std::string missingFolder = count > 0 ? MissingFolderOf(mode.metadataPath) : std::string();
  // The insert succeeds only the first time a folder is seen, and loggedFolders_ is shared by all
  // shelves, so two modes lacking the same parent folder produce one message.
  if (!missingFolder.empty() && loggedFolders_.insert(missingFolder).second)
    Log::Error("The content has no folder " + missingFolder + ": its books are shown as not available");
  for (int32_t level = 1; level <= count; ++level) {
    auto metadata = mode.LoadMetadata(level);
    const std::string name = mode.id + "_" + std::to_string(level);
    // Single books are reported only when the folder is there; otherwise the folder message above
    // already covers them.
    if (!metadata && missingFolder.empty()) {
      const std::string file = mode.metadataPath + std::to_string(level) + ".json";
      // A refused descriptor was logged with its reason as it was read.
      if (!Resources::Exists(mode.metadataPath + std::to_string(level)))
        Log::Error("Level descriptor " + file + " is missing: book " + name + " is shown as not available");
      else
        Log::Error("Level descriptor " + file + " is refused: book " + name + " is shown as not available");
    }
    BookTileView view = BookTileView::Build("BookTile_" + name, content);
    BookUI* tile = AddBookComponent(view.root->gameObject(), mode, level);
    tile->view = view;
    if (metadata) tile->metadata = *metadata;
    // A book without a descriptor still gets its tile, marked unavailable, so the shelf keeps its
    // length and numbering.
    tile->isAvailable = metadata.has_value();
    // Set after the metadata copy, so the loop's number replaces whatever the descriptor held and
    // an unavailable book has a number as well.
    tile->metadata.levelNumber = level;
    tile->onSelect.Subscribe(this, [this, &mode](int64_t n) { Play(mode, n); });
    tiles_.push_back(tile);
    // The tile goes into two lists: tiles_ serves the state report across all shelves, while the
    // shelf's own list holds the rects used for scrolling and visibility.
    shelf.tiles.push_back(view.root);
  }
  // The first mode added decides which selected book the shelf scrolls to; on the premium shelf
  // that is Premium, and the later VIP call leaves it alone.
  if (!shelf.scrollMode) shelf.scrollMode = &mode;
}

// The main shelf, the hard shelf and the hard locked page share the same area; SetHardShown later
// leaves only one of them active.
void MainMenuUIController::BuildHome(Transform* page) {
  auto* play = MenuWidgets::Button("PlayButton", page, {-200, -90}, {460, 130}, Palette::kTeal, "Play", 64, {0.5f, 1});
  // The current book as it is: a finished one shows its picture, with no replay question.
  play->onClick.Subscribe(this, [this] {
    // A stored selection of 0 or less becomes book 1. It is read at click time, not when the menu
    // is built.
    Preview(Sticker::LevelMode::Normal, std::max<int64_t>(1, Orvo::Level::GetSelected(Sticker::LevelMode::Normal.id)),
            false);
  });
  auto* hard =
      MenuWidgets::Button("HardSwitch", page, {210, -90}, {300, 130}, Palette::kPurpleButton, "Hard", 52, {0.5f, 1});
  switchLabel_ = hard->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  badges_[static_cast<int>(Badge::HardMode)] = MenuWidgets::Badge("BadgeHardMode", hard->transform());
  hard->onClick.Subscribe(this, [this] { SetHardShown(!hard_); });

  Shelf main = BuildShelf(page, "MainShelf", 180, 90);
  AddTiles(main, Sticker::LevelMode::Normal, LevelCountOf(Sticker::LevelMode::Normal));
  mainShelf_ = main.scroll->gameObject();
  // shelves_ stores a copy, so the push comes after AddTiles; pushed earlier, the stored shelf
  // would have neither tiles nor a scrollMode.
  shelves_.push_back(main);
  Shelf hardShelf = BuildShelf(page, "HardShelf", 180, 90);
  AddTiles(hardShelf, Sticker::LevelMode::Hard, LevelCountOf(Sticker::LevelMode::Hard));
  hardShelf_ = hardShelf.scroll->gameObject();
  shelves_.push_back(hardShelf);
  hardLockedPage_ = LockedPageView::Build("HardLockedPage", page, kHardLockedText, LevelGates::MinLevelToPlayHard).root;
  // The same insets as the shelves above (30 at the sides, 90 below, 180 on top) put the locked
  // page exactly where the hard shelf would be.
  auto* area = static_cast<RectTransform*>(hardLockedPage_->transform());
  area->SetOffsetMin({30, 90});
  area->SetOffsetMax({-30, -180});

  auto* erase = MenuWidgets::Button("DeleteAccountButton", page, {0, 44}, {300, 64}, Palette::kBrickButton,
                                    "Delete account", 28, {0.5f, 0});
  // Without a dialog service the click does nothing, so data is not wiped unconfirmed.
  erase->onClick.Subscribe(this, [] {
    auto* dialogs = Platform::Services::Get().dialogs;
    if (!dialogs) return;
    dialogs->Show("Delete account", "All your books, keys and powerups will be lost. Delete them?",
                  {"Delete", "Cancel"}, [](int index, const std::string&) {
                    // Index 0 is "Delete" in the list above; any other answer leaves the account
                    // alone. The app is looked up when the answer arrives, not when the dialog
                    // opens.
                    if (index != 0) return;
                    if (auto* app = Orvo::AppServices::Current()) app->DeleteAccount();
                  });
  });
}

void MainMenuUIController::BuildTabBar(Transform* root) {
  RectTransform* bar = RectLayout::Anchored("TabBar", root, {0.5f, 0}, {0, kTabBar / 2}, {1080, kTabBar});
  // Re-anchoring from a point to the whole bottom edge makes the bar as wide as its parent; the
  // size delta then has width 0, meaning no difference from the parent, and keeps only the height.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetSizeDelta({0, kTabBar});
  MenuWidgets::Panel(bar, Color::white(), 40);
  for (int i = 0; i < 4; ++i) {
    // Tab centres land at -405, -135, 135 and 405: four slots of 270 that fill a width of 1080.
    const float x = -405 + 270 * static_cast<float>(i);
    RectTransform* highlight = RectLayout::Anchored("Highlight", bar, {0.5f, 0.5f}, {x, 6}, {240, 150});
    // The highlight has the same rect as its tab and must not take the clicks meant for it.
    MenuWidgets::Panel(highlight, Color::FromRGBA8(0xd8, 0xf0, 0xed), 36)->raycastTarget = false;
    tabHighlights_.push_back(highlight->gameObject());
    RectTransform* tab = RectLayout::Anchored(kTabNames[i], bar, {0.5f, 0.5f}, {x, 6}, {240, 150});
    // The invisible image makes the whole 240 by 150 area the button's target, not just the
    // label's letters.
    auto* hit = tab->gameObject()->AddComponent<Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    auto* button = tab->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
    MenuWidgets::Label(RectLayout::Stretched("Label", tab), kTabLabels[i], 40, true, Palette::kInk);
    const Page page = static_cast<Page>(i);
    button->onClick.Subscribe(this, [this, page] { SelectPage(page); });
    if (page == Page::Premium) badges_[static_cast<int>(Badge::Premium)] = MenuWidgets::Badge("BadgePremium", tab);
    if (page == Page::Collection)
      badges_[static_cast<int>(Badge::Collection)] = MenuWidgets::Badge("BadgeCollection", tab);
    if (page == Page::Daily) badges_[static_cast<int>(Badge::Daily)] = MenuWidgets::Badge("BadgeDaily", tab);
  }
}

// Must run before Start, which scrolls and toggles what is created here. Each shelf is filled
// before it is stored, and the tab bar comes last, over the finished pages.
void MainMenuUIController::Build(Transform* root) {
  RectTransform* header = RectLayout::Anchored("Header", root, {0.5f, 1}, {0, -kHeader / 2}, {1080, kHeader});
  MenuWidgets::Label(RectLayout::Anchored("Title", header, {0.5f, 0.5f}, {-160, 0}, {640, 120}), "Sticker Book", 80,
                     true, Palette::kInk);
  RectTransform* keys = RectLayout::Anchored("Keys", header, {0.5f, 0.5f}, {350, 0}, {280, 100});
  MenuWidgets::Panel(keys, Color::white(), 50);
  keysLabel_ =
      MenuWidgets::Label(RectLayout::Stretched("Label", keys), "", 44, true, Color::FromRGBA8(0xd0, 0x8a, 0x1c));
  // The label was created empty; this first fill needs keysLabel_ to be set, and later ones come
  // from the key events subscribed in Start.
  RefreshKeys();

  pages_[0] = BuildPage(root, "PageHome");
  BuildHome(pages_[0]->transform());

  pages_[1] = BuildPage(root, "PagePremium");
  Shelf premium = BuildShelf(pages_[1]->transform(), "PremiumShelf", 0, 0);
  // Premium goes first, so its books lead the shelf and set its scroll target; the VIP books
  // follow in the same grid.
  AddTiles(premium, Sticker::LevelMode::Premium, LevelCountOf(Sticker::LevelMode::Premium));
  AddTiles(premium, Sticker::LevelMode::Vip, LevelCountOf(Sticker::LevelMode::Vip));
  premiumShelf_ = premium.scroll->gameObject();
  shelves_.push_back(premium);
  premiumLockedPage_ = LockedPageView::Build("PremiumLockedPage", pages_[1]->transform(), kPremiumLockedText,
                                             LevelGates::MinLevelToPlayPremium).root;

  pages_[2] = BuildPage(root, "PageCollection");
  Shelf collection = BuildShelf(pages_[2]->transform(), "CollectionShelf", 0, 0);
  AddTiles(collection, Sticker::LevelMode::Collection, LevelCountOf(Sticker::LevelMode::Collection));
  shelves_.push_back(collection);

  pages_[3] = BuildPage(root, "PageDaily");
  Shelf daily = BuildShelf(pages_[3]->transform(), "DailyShelf", 0, 0);
  AddTiles(daily, Sticker::LevelMode::Daily, LevelCountOf(Sticker::LevelMode::Daily));
  shelves_.push_back(daily);

  BuildTabBar(root);
}

// The locks come first because the remembered side, the visible shelves and the badges depend on
// them.
void MainMenuUIController::Start() {
  premiumLocked_ = !CanOpenPremiumPage();
  hardLocked_ = !CanOpenHardPage();
  const std::string& last = Orvo::Level::SelectedType();
  const bool request = LevelGates::IsRequestHardModePage;
  // The side of the home page the player left it on, from any earlier launch.
  const bool hardLast =
      !hardLocked_ && Tamber::SecurePrefs::GetString(PrefsLastLevelModeId) == Sticker::LevelMode::Hard.id;
  // A request or a last played hard book selects the hard side even while it is locked, which then
  // shows the locked page. The remembered side counts only when unlocked.
  hard_ = request || last == Sticker::LevelMode::Hard.id || hardLast;
  // A pending request for the hard page beats the last played mode. VIP opens the premium page
  // because its books stand on that shelf, and Normal, Hard or an unknown mode ends on Home.
  if (request) page_ = Page::Home;
  else if (last == Sticker::LevelMode::Premium.id || last == Sticker::LevelMode::Vip.id) page_ = Page::Premium;
  else if (last == Sticker::LevelMode::Collection.id) page_ = Page::Collection;
  else if (last == Sticker::LevelMode::Daily.id) page_ = Page::Daily;
  else page_ = Page::Home;
  // The canvas takes the screen's size only when it is first laid out; the shelves are
  // scrolled by their tiles' positions, so it is laid out before.
  Canvas::ForceUpdateCanvases();
  // The column counts are settled before scrolling, since changing them afterwards would move the
  // tiles away from the positions scrolled to.
  for (auto& shelf : shelves_)
    if (auto* grid = shelf.scroll->content()->gameObject()->GetComponent<GridLayoutGroupEx>()) grid->Apply();
  // Scrolling happens before the calls below switch off the shelves that are not to be seen.
  ScrollShelves();
  if (premiumShelf_) premiumShelf_->SetActive(!premiumLocked_);
  if (premiumLockedPage_) premiumLockedPage_->SetActive(premiumLocked_);
  // page_ already holds the chosen page here, and SetHardShown relies on it: with Premium chosen,
  // the hard request and the hard badge are left untouched even if hard_ is true.
  SetHardShown(hard_);
  SelectPage(page_);
  StartSequence(this, ShowBadges());
  UserData::onKeysAdded.Subscribe(this, [this] { RefreshKeys(); });
  UserData::onKeysReduced.Subscribe(this, [this] { RefreshKeys(); });
  // The callback captures this and reads live members on each report, so its id is kept for
  // OnDestroy to remove it.
  stateProvider_ = StateReport::Get().AddProvider([this](Json& state) {
    Json tiles = Json::Object();
    for (const BookUI* tile : tiles_)
      tiles.Set(tile->LevelMode().id + "_" + std::to_string(tile->Level()), tile->StateName());
    Json badges = Json::Object({{"premium", IsBadgeShown(Badge::Premium)},
                                {"collection", IsBadgeShown(Badge::Collection)},
                                {"daily", IsBadgeShown(Badge::Daily)},
                                {"hard", IsBadgeShown(Badge::HardMode)}});
    Json locked = Json::Object({{"premium", premiumLocked_}, {"hard", hardLocked_}});
    state.Set("menu", Json::Object({{"page", PageName(page_)},
                                    {"hard", hard_},
                                    {"tiles", tiles},
                                    {"badges", badges},
                                    {"locked", locked},
                                    {"in_view", TilesInView()},
                                    {"keys", keysLabel_ ? keysLabel_->text() : std::string()}}));
  }, {"menu"});
}

void MainMenuUIController::OnDestroy() {
  // The id is -1 when Start never registered a provider, and nothing is removed then.
  if (stateProvider_ >= 0) StateReport::Get().RemoveProvider(stateProvider_);
  stateProvider_ = -1;
}

Json MainMenuUIController::TilesInView() const {
  // A headless run lays the canvases out only when it draws: read them as the next frame draws them.
  Canvas::ForceUpdateCanvases();
  Json names = Json::Array();
  for (const Shelf& shelf : shelves_) {
    // A shelf is skipped when it is off itself or when its page is off, so tiles of hidden tabs
    // are not listed.
    if (!shelf.scroll->gameObject()->activeInHierarchy()) continue;
    for (const RectTransform* tile : shelf.tiles) {
      const auto* book = tile->gameObject()->GetComponent<BookUI>();
      if (book && ShelfScroll::IsInView(*shelf.scroll, *tile))
        names.Push(book->LevelMode().id + "_" + std::to_string(book->Level()));
    }
  }
  return names;
}

// Scrolls each shelf to the selected book of its scrollMode. An index of -1 is passed on when no
// tile matches, for example when the selected book is not on the shelf.
void MainMenuUIController::ScrollShelves() {
  for (auto& shelf : shelves_) {
    if (!shelf.scrollMode) continue;
    const int64_t selected = Orvo::Level::GetSelected(shelf.scrollMode->id);
    int index = -1;
    for (size_t i = 0; i < shelf.tiles.size(); ++i) {
      auto* tile = shelf.tiles[i]->gameObject()->GetComponent<BookUI>();
      // Both mode and number must match, because premium 2 and VIP 2 share a shelf. The index
      // counts all tiles of the shelf, not the level.
      if (tile && &tile->LevelMode() == shelf.scrollMode && tile->Level() == selected) index = static_cast<int>(i);
    }
    ShelfScroll::ScrollTo(shelf.scroll, shelf.tiles, index);
  }
}

// The collection and daily badges stay hidden: nothing tells yet of a new collection or a
// new daily book. The hard-mode badge tells of a span opened since the hard shelf was seen.
Routine MainMenuUIController::ShowBadges() {
  // The rest runs a frame later, so page_ and hard_ are read as they stand after Start has opened
  // the page.
  co_await NextFrame{};
  // The flag reads true until the premium page is first visited after main 3 is won.
  const bool premiumNews = UserData::HasPremiumUnlockedNotification() && IsMainWon(LevelGates::MinLevelToPlayPremium);
  // Both conditions are needed: the flag alone is true from the beginning, before the gate book is
  // won.
  SetBadge(Badge::Premium, premiumNews);
  // No hard badge while the page is locked, or while the hard side of the home page is already in
  // view.
  SetBadge(Badge::HardMode, !hardLocked_ && !(hard_ && page_ == Page::Home) && HardModeController::IsUnlockedNewLevels());
}

void MainMenuUIController::OnPremiumPageSelected() {
  SetBadge(Badge::Premium, false);
  // A visit to the still locked page hides the badge but keeps the flag, so the news is still told
  // once the gate book is won.
  if (IsMainWon(LevelGates::MinLevelToPlayPremium)) UserData::SetHasPremiumUnlockedNotification(false);
}

void MainMenuUIController::RefreshKeys() {
  if (keysLabel_) keysLabel_->SetText(std::to_string(UserData::Keys()) + " keys");
}

// The replay popup needs both a completed level and a live popup instance; if either is lacking
// the book opens directly.
void MainMenuUIController::Play(const Sticker::LevelMode& levelMode, int64_t level) {
  if (UserData::IsLevelCompleted(levelMode, level)) {
    if (auto* replay = ReplayUIController::Instance()) {
      replay->Show(levelMode, level);
      return;
    }
  }
  Preview(levelMode, level, false);
}

void MainMenuUIController::Preview(const Sticker::LevelMode& levelMode, int64_t level,
                                   bool shouldDownloadImageOnInit) {
  // The play button opens a main book even while the hard side shows, so the remembered side is
  // put back to main here.
  if (levelMode == Sticker::LevelMode::Normal) RememberSide(false);
  // The selection and the download request are stored before OpenGame, since the move to the game
  // carries no arguments of its own.
  LevelSelection::Select(levelMode, level);
  ScreenCaptureController::SetShouldDownloadImageOnPreviewInit(shouldDownloadImageOnInit);
  auto* app = Orvo::AppServices::Current();
  // A refused move leaves no request behind for a later preview.
  if (!app || !app->OpenGame()) ScreenCaptureController::SetShouldDownloadImageOnPreviewInit(false);
}

// Shows one page and its tab highlight and hides the others. The null and size checks let it run
// before every page and tab has been built.
void MainMenuUIController::SelectPage(Page page) {
  page_ = page;
  for (int i = 0; i < 4; ++i) {
    if (pages_[i]) pages_[i]->SetActive(static_cast<int>(page) == i);
    if (i < static_cast<int>(tabHighlights_.size())) tabHighlights_[static_cast<size_t>(i)]->SetActive(static_cast<int>(page) == i);
  }
  if (page == Page::Premium) OnPremiumPageSelected();
  if (page == Page::Collection) SetBadge(Badge::Collection, false);
}

void MainMenuUIController::RememberSide(bool hard) {
  // A locked hard page is looked at, not remembered.
  if (hard && hardLocked_) return;
  const std::string& id = hard ? Sticker::LevelMode::Hard.id : Sticker::LevelMode::Normal.id;
  Tamber::SecurePrefs::SetString(PrefsLastLevelModeId, id);
}

// Switches the home page between its sides and stores the choice. With hard false the main shelf
// shows; with hard true it is the hard shelf when unlocked and the locked page when not.
void MainMenuUIController::SetHardShown(bool hard) {
  hard_ = hard;
  RememberSide(hard);
  // The result screen's request is met once the hard shelf is on screen.
  if (hard && page_ == Page::Home) LevelGates::IsRequestHardModePage = false;
  if (mainShelf_) mainShelf_->SetActive(!hard);
  if (hardShelf_) hardShelf_->SetActive(hard && !hardLocked_);
  if (hardLockedPage_) hardLockedPage_->SetActive(hard && hardLocked_);
  // The new levels count as seen only when the hard shelf is really visible: hard side, unlocked
  // and on the home page. The badge goes off at the same moment.
  if (hard && !hardLocked_ && page_ == Page::Home) {
    HardModeController::ActualizeLastIndex();
    SetBadge(Badge::HardMode, false);
  }
  // The switch names the side it leads to, not the one being shown.
  if (switchLabel_) switchLabel_->SetText(hard ? "Main" : "Hard");
}

}  // namespace Sticker::UI
