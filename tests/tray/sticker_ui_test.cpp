/*
 * Drives a tray tile through filling, input, changes of look and scale animations, on an overlay
 * canvas whose units are screen pixels. The fixture subscribes to the tile's events before it is
 * filled and records them as text, together with a snapshot taken inside the click handler. Time
 * moves only when a test steps frames, so an animation can be checked part way. Further tests copy
 * an authored custom tile into the tray tile and follow its number badge through the spawn pop.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "board/items/custom_sticker_ui.h"
#include "playscreen/tray/ui_flash.h"
#include "progression/ui/palette.h"
#include "tray_fixture.h"

namespace TrayTest {
namespace {

namespace Palette = Sticker::UI::Palette;
using Sticker::UI::CustomStickerUI;
using Sticker::UI::StickerUI;

// The outline is 40 px larger than the coloured picture in both directions, so tests can tell
// which of the two set the icon's size.
class StickerUITest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    canvas = MakeCanvas();
    tile = MakeTile(canvas);
    outline = Picture(200, 160, {1, 1, 1, 1});
    colored = Picture(160, 120, {0.2f, 0.6f, 0.9f, 1});
    tile->OnClicked.Subscribe(tile, [this](int sticker, int slot, Vector2 at, bool over) {
      events.push_back("click " + std::to_string(sticker) + " " + std::to_string(slot));
      clickedAt = at;
      clickedOver = over;
      // Read inside the handler, because the tile's state at the moment of the click is what
      // counts; after the frame it could already be different.
      scaleAtClick = tile->IconSticker()->transform()->localScale();
      badgeParentAtClick = tile->IconNumber()->transform()->parent();
    });
    tile->OnDragged.Subscribe(tile, [this](int sticker, Vector2, bool) {
      events.push_back("drag " + std::to_string(sticker));
    });
    tile->OnReleased.Subscribe(tile, [this](int sticker, int slot, Vector2, bool) {
      events.push_back("release " + std::to_string(sticker) + " " + std::to_string(slot));
    });
  }

  Vector3 IconScale() const { return tile->IconSticker()->transform()->localScale(); }
  bool IconVisible() const { return tile->ShownInBoardUI(); }

  Canvas* canvas = nullptr;
  StickerUI* tile = nullptr;
  std::shared_ptr<Sprite> outline, colored;
  std::vector<std::string> events;
  Vector2 clickedAt;
  bool clickedOver = true;
  Vector3 scaleAtClick;
  Transform* badgeParentAtClick = nullptr;
};

struct SizingCase {
  const char* name;
  // Multiples of 5, so that the conversion to texture pixels is exact in whole numbers: 310 * 2 /
  // 5 = 124, and 124 * 2.5 is 310 again.
  int width, height;
  Vector2 size;  // the icon's rectangle
  float scale;
};

class StickerSizingTest : public StickerUITest, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(StickerSizingTest, FitsLargePicturesAndCentresSmallOnes) {
  const SizingCase& c = GetParam();
  // Case sizes are the picture's native size in the tray, 2.5 times its texture's pixels.
  tile->Initialize(Picture(c.width * 2 / 5, c.height * 2 / 5), colored, 4);
  // The spawn pop starts at 90% of the resting scale, so it has to be finished before sizes are
  // compared.
  tile->CompleteSpawnScaleAnimation();
  RectTransform* icon = tile->IconSticker()->rectTransform();
  EXPECT_NEAR(icon->sizeDelta().x, c.size.x, 0.01f);
  EXPECT_NEAR(icon->sizeDelta().y, c.size.y, 0.01f);
  EXPECT_NEAR(IconScale().x, c.scale, 1e-5f);
  EXPECT_NEAR(IconScale().y, c.scale, 1e-5f);
  EXPECT_EQ(tile->FinalStickerSize(), IconScale());
  // Drawn centred on the tile with the picture's own proportions.
  Rect drawn = ScreenRect(tile->IconSticker());
  EXPECT_NEAR(drawn.center().x, Centre(tile).x, 0.01f);
  EXPECT_NEAR(drawn.center().y, Centre(tile).y, 0.01f);
  EXPECT_NEAR(drawn.width / drawn.height, static_cast<float>(c.width) / c.height, 1e-3f);
  EXPECT_NEAR(drawn.width, c.size.x * c.scale, 0.01f);
}

// Pictures that had to be shrunk rest at 0.9, those that fit at 0.7. 310 x 200 is 10 px too wide
// and shrinks by 300 / 310 to about 300 x 193.5. 240 x 320 is limited by its height and shrinks by
// 300 / 320 to 225 x 300. Exactly 300 x 300 still counts as fitting.
INSTANTIATE_TEST_SUITE_P(Pictures, StickerSizingTest,
                         ::testing::Values(SizingCase{"TenPixelsWider", 310, 200, {300, 200 * 300.0f / 310}, 0.9f},
                                           SizingCase{"Taller", 240, 320, {225, 300}, 0.9f},
                                           SizingCase{"Fits", 200, 100, {200, 100}, 0.7f},
                                           SizingCase{"ExactlyTileSized", 300, 300, {300, 300}, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerUITest, SpawnPopGrowsFromNinetyPercentWithOvershoot) {
  tile->Initialize(outline, colored, 0);
  Vector3 rest = tile->FinalStickerSize();
  EXPECT_NEAR(IconScale().x, rest.x * 0.9f, 1e-5f);
  EXPECT_TRUE(IconVisible());
  float peak = 0;
  // 14 frames are about 0.23 s, enough for the whole pop. The largest scale is kept frame by frame
  // because the overshoot is gone by the end, where the scale has to equal the resting one
  // exactly.
  for (int i = 0; i < 14; ++i) {
    Step();
    peak = std::max(peak, IconScale().x);
  }
  EXPECT_GT(peak, rest.x * 1.01f);  // out-back overshoots before settling
  EXPECT_EQ(IconScale(), rest);
}

TEST_F(StickerUITest, PressDuringSpawnPopSnapsToRestBeforeClickEvent) {
  tile->Initialize(outline, colored, 5);
  Step(3);
  // Proves that the pop is still running after 3 frames; otherwise the press would have nothing to
  // cut short.
  ASSERT_NE(IconScale(), tile->FinalStickerSize());
  Vector2 at = Centre(tile);
  Input::FeedPointerDown(0, at);
  Step();
  ASSERT_EQ(events, (std::vector<std::string>{"click 5 0"}));
  EXPECT_EQ(scaleAtClick, tile->FinalStickerSize());
  EXPECT_EQ(clickedAt, at);
  EXPECT_FALSE(clickedOver);
}

TEST_F(StickerUITest, PressDragAndReleaseRaiseEventsWithNoDragThreshold) {
  tile->Initialize(outline, colored, 2);
  Vector2 at = Centre(tile);
  Input::FeedPointerDown(0, at);
  Step();
  Input::FeedPointerMove(0, at + Vector2{2, 1});
  Step();
  Input::FeedPointerUp(0, at + Vector2{2, 1});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"click 2 0", "drag 2", "release 2 0"}));
}

TEST_F(StickerUITest, FilledTileRaisesNothing) {
  tile->Initialize(outline, colored, 2);
  // A filled tile swallows the whole gesture, even a drag that leaves its 300 px square.
  tile->SetIsFilled();
  Vector2 at = Centre(tile);
  Input::FeedPointerDown(0, at);
  Step();
  Input::FeedPointerMove(0, at + Vector2{40, -300});
  Step();
  Input::FeedPointerUp(0, at + Vector2{40, -300});
  Step();
  EXPECT_TRUE(events.empty());
  tile->Initialize(outline, colored, 3);  // a refill makes it a live tile again
  EXPECT_FALSE(tile->IsFilled());
}

TEST_F(StickerUITest, EventsCarryTheIndexCapturedByUpdateUIIndex) {
  auto* other = StickerUI::Create(canvas->transform(), "Other", {100, 100});
  other->rectTransform()->SetAnchoredPosition({0, 500});
  tile->Initialize(outline, colored, 7);
  // The tile is now the second sibling, but its events go on reporting slot 0, the index it
  // captured earlier, until UpdateUIIndex() reads the order again. Code that reorders the row has
  // to make that call.
  tile->transform()->SetAsLastSibling();
  Input::FeedPointerDown(0, Centre(tile));
  Input::FeedPointerUp(0, Centre(tile));
  Step(2);
  tile->UpdateUIIndex();
  Input::FeedPointerDown(0, Centre(tile));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"click 7 0", "release 7 0", "click 7 1"}));
}

TEST_F(StickerUITest, TileBuiltInAnInactiveRowCanBeFilledBeforeItShows) {
  auto* row = GameObject::CreateWith<RectTransform>("Row", canvas->transform());
  row->SetActive(false);
  StickerUI* spare = StickerUI::Create(row->transform(), "Spare", {300, 300});
  spare->Initialize(outline, colored, 9);
  spare->Show();
  row->SetActive(true);
  Step();
  EXPECT_TRUE(spare->ShownInBoardUI());
  EXPECT_EQ(spare->IconSticker()->sprite(), outline);
  // A single frame is too short for a spawn pop, so resting scale here means that no pop is left
  // running.
  EXPECT_EQ(spare->IconSticker()->transform()->localScale(), spare->FinalStickerSize());
}

enum class Shown { Outline, Colored, Silhouette };

struct LookCase {
  const char* name;
  bool reverse;
  bool show;  // Show(), else Hide()
  Shown picture;
  Color tint;
};

class StickerLookTest : public StickerUITest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StickerLookTest, ShowsThePictureAndTintOfEachState) {
  const LookCase& c = GetParam();
  // The context comes before Initialize(), because filling already depends on it: a reverse tile
  // may have to start hidden.
  tile->SetContext({c.reverse, false, false});
  tile->Initialize(outline, colored, 1);
  c.show ? tile->Show() : tile->Hide();
  const std::shared_ptr<Sprite>& expected = c.picture == Shown::Outline   ? outline
                                            : c.picture == Shown::Colored ? colored
                                                                          : tile->SilhouetteSprite();
  EXPECT_EQ(tile->IconSticker()->sprite(), expected);
  EXPECT_EQ(tile->IconSticker()->color(), c.tint);
  EXPECT_TRUE(IconVisible());
  // The normal mechanic settles a running pop before the silhouette, the reverse one before
  // showing the sticker.
  if (c.reverse == c.show) {
    EXPECT_EQ(IconScale(), tile->FinalStickerSize());
  }
}

// Showing gives the outline picture in the normal mechanic and the coloured one in the reverse.
// Hiding gives the silhouette in both, and only the tint tells them apart.
INSTANTIATE_TEST_SUITE_P(
    States, StickerLookTest,
    ::testing::Values(LookCase{"NormalShow", false, true, Shown::Outline, Color::white()},
                      LookCase{"NormalHide", false, false, Shown::Silhouette, Palette::kSilhouette},
                      LookCase{"ReverseShow", true, true, Shown::Colored, Color::white()},
                      LookCase{"ReverseHide", true, false, Shown::Silhouette, Palette::kReverseBlack}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerUITest, SilhouetteIsTheColouredShapeInsideTheStickersBorder) {
  auto tex = std::make_shared<Texture>(160, 120);
  tex->Fill({0.2f, 0.6f, 0.9f, 1});
  // One grey, quarter-opaque pixel shows that the silhouette keeps the alpha and replaces the
  // colour.
  tex->SetPixel(3, 4, {0.5f, 0.5f, 0.5f, 0.25f});
  colored = Sprite::Create(tex);
  tile->Initialize(outline, colored, 1);
  tile->CompleteSpawnScaleAnimation();
  Rect shown = ScreenRect(tile->IconSticker());
  tile->Hide();
  Rect hidden = ScreenRect(tile->IconSticker());
  // The native 500 x 400 outline is fitted to 300 x 240 and drawn at 0.9, so 270 x 216 px. The
  // silhouette keeps the same factor, which makes it 160 / 200 of that width, 216 px, and 120 /
  // 160 of the height, 162 px.
  EXPECT_NEAR(hidden.width / shown.width, 160.0f / 200, 1e-4f);
  EXPECT_NEAR(hidden.height / shown.height, 120.0f / 160, 1e-4f);
  EXPECT_NEAR(hidden.center().x, shown.center().x, 1e-3f);
  EXPECT_NEAR(hidden.center().y, shown.center().y, 1e-3f);
  // Flat white with the picture's coverage, so the tint alone decides the colour.
  const Texture& shape = *tile->SilhouetteSprite()->texture();
  EXPECT_EQ(shape.GetPixel(50, 50), Color::white());
  EXPECT_NEAR(shape.GetPixel(3, 4).a, 0.25f, 0.01f);
  EXPECT_EQ(shape.GetPixel(3, 4).r, 1);
}

TEST_F(StickerUITest, ReverseNormalSpawnWaitsHiddenUntilShown) {
  // With the first two flags set the filled tile stays invisible. Hide() then brings up the
  // silhouette: it hides the picture, not the icon. With the first flag alone the icon is visible
  // at once.
  tile->SetContext({true, true, false});
  tile->Initialize(outline, colored, 1);
  EXPECT_FALSE(IconVisible());
  tile->Hide();
  EXPECT_TRUE(IconVisible());

  tile->SetContext({true, false, false});
  tile->Initialize(outline, colored, 2);
  EXPECT_TRUE(IconVisible());
}

TEST_F(StickerUITest, ShowByScaleOutbackPopsAnAlreadyVisibleTileFromTwentyPercent) {
  tile->Initialize(outline, colored, 1);
  tile->Show();
  ASSERT_TRUE(IconVisible());
  Vector3 rest = tile->FinalStickerSize();
  // The pop restarts from 20% even though the tile is already showing, and is over within 0.55 s.
  tile->ShowByScaleOutback();
  EXPECT_NEAR(IconScale().x, rest.x * 0.2f, 1e-5f);
  StepSeconds(0.25f);
  EXPECT_GT(IconScale().x, rest.x * 0.2f);
  StepSeconds(0.3f);
  EXPECT_EQ(IconScale(), rest);
}

TEST_F(StickerUITest, HideByScaleOutbackOnAVisibleTileOnlyChangesItsLook) {
  tile->Initialize(outline, colored, 1);
  tile->Show();
  Vector3 rest = tile->FinalStickerSize();
  tile->HideByScaleOutback();
  EXPECT_EQ(IconScale(), rest);
  EXPECT_EQ(tile->IconSticker()->sprite(), tile->SilhouetteSprite());
  EXPECT_EQ(tile->IconSticker()->color(), Palette::kSilhouette);
  Step(5);
  EXPECT_EQ(IconScale(), rest);
}

TEST_F(StickerUITest, HideByScaleOutbackOnAnEmptyTilePopsIt) {
  tile->Initialize(outline, colored, 1);
  tile->ResetUI();
  ASSERT_FALSE(IconVisible());
  // On a tile emptied by ResetUI() the call makes the icon visible and pops it from 20%; whether
  // the icon was visible before decides if there is a pop.
  tile->HideByScaleOutback();
  EXPECT_TRUE(IconVisible());
  EXPECT_NEAR(IconScale().x, tile->FinalStickerSize().x * 0.2f, 1e-5f);
  StepSeconds(0.55f);
  EXPECT_EQ(IconScale(), tile->FinalStickerSize());
}

// Follows the reveal along its timeline: below resting size at 0.1 s, picture swapped in by 0.2 s,
// back at rest at 0.5 s, scaled to nothing by 0.85 s, and finished at 1 s.
TEST_F(StickerUITest, RevealFlashesWobblesTurnsToTheStickerAndShrinksAway) {
  tile->SetContext({true, false, false});
  tile->Initialize(outline, colored, 1);
  tile->Hide();
  Vector2 restPosition = tile->IconSticker()->rectTransform()->anchoredPosition();
  int done = 0;
  tile->RevealSprite([&] { ++done; });
  auto* flash = tile->IconSticker()->gameObject()->GetComponent<Sticker::UI::UIFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->IsFlashing());

  StepSeconds(0.1f);
  EXPECT_LT(IconScale().x, tile->FinalStickerSize().x);
  EXPECT_EQ(tile->IconSticker()->sprite(), tile->SilhouetteSprite());
  StepSeconds(0.1f);
  // The reveal turns to the outline picture, although Show() in the reverse mechanic gives the
  // coloured one.
  EXPECT_EQ(tile->IconSticker()->sprite(), outline);
  EXPECT_EQ(tile->IconSticker()->color(), Color::white());
  StepSeconds(0.3f);  // 0.5 s: resting between the pop back and the shrink
  EXPECT_NEAR(IconScale().x, tile->FinalStickerSize().x, 1e-4f);
  EXPECT_EQ(tile->IconSticker()->rectTransform()->anchoredPosition(), restPosition);
  StepSeconds(0.35f);  // 0.85 s: shrunk away, waiting
  EXPECT_NEAR(IconScale().x, 0, 1e-4f);
  // Zero scale alone is not the end: the icon still counts as visible at 0.85 s and is gone once
  // the callback has run, so code waiting for the reveal should rely on the callback.
  EXPECT_TRUE(IconVisible());
  EXPECT_EQ(done, 0);
  StepSeconds(0.15f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(IconVisible());

  tile->Show();  // a revealed tile comes back at its resting size
  EXPECT_EQ(IconScale(), tile->FinalStickerSize());
}

struct BadgeCase {
  const char* name;
  bool hideBadges;
};

class CustomTileTest : public StickerUITest, public ::testing::WithParamInterface<BadgeCase> {
 protected:
  CustomStickerUI* MakeCustom() {
    CustomStickerUI* custom = CustomStickerUI::Create(canvas->transform(), {300, 300});
    custom->Initialize(Picture(420, 280), 7, true);
    // The font size is set to an unusual value after Initialize(), so the test can see that the
    // tray tile takes over the author's text style.
    custom->GetTextNumber()->SetFontSize(33);
    return custom;
  }
};

TEST_P(CustomTileTest, BadgeFollowsTheModeAndReturnsUnderTheTileAfterThePop) {
  tile->SetContext({false, true, GetParam().hideBadges});
  CustomStickerUI* custom = MakeCustom();
  tile->InitializeWithCustomStickerUI(custom, colored, 3);
  // The custom tile serves as a source: its picture, number and badge position are taken over and
  // its own object is switched off.
  EXPECT_FALSE(custom->gameObject()->activeSelf());
  EXPECT_EQ(tile->OutlineSprite(), custom->GetIconSticker()->sprite());
  EXPECT_EQ(tile->FinalStickerSize(), (Vector3{1, 1, 1}));
  // Fitted into the tile with its aspect kept, at full scale.
  EXPECT_NEAR(tile->IconSticker()->rectTransform()->sizeDelta().x, 300, 0.01f);
  EXPECT_NEAR(tile->IconSticker()->rectTransform()->sizeDelta().y, 200, 0.01f);

  GameObject* badge = tile->IconNumber()->gameObject();
  if (GetParam().hideBadges) {
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(tile->IsIconNumberActive());
    return;
  }
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(tile->TextNumber()->text(), "7");
  EXPECT_EQ(tile->TextNumber()->style().fontSize, 33);
  // While the pop runs the badge hangs under the icon and scales with it. Afterwards it moves back
  // under the tile, so later changes of the icon's scale do not reach it.
  EXPECT_EQ(badge->transform()->parent(), tile->IconSticker()->transform());
  StepSeconds(0.3f);
  EXPECT_EQ(badge->transform()->parent(), tile->transform());
  // Back in the author's place, at its own size.
  Canvas::ForceUpdateCanvases();
  Vector2 authored = static_cast<RectTransform*>(custom->GetIconNumber()->transform())->anchoredPosition();
  Vector2 placed = tile->IconNumber()->rectTransform()->anchoredPosition();
  EXPECT_NEAR(placed.x, authored.x, 1e-3f);
  EXPECT_NEAR(placed.y, authored.y, 1e-3f);
  EXPECT_NEAR(badge->transform()->localScale().x, 1, 1e-5f);
  tile->Hide();
  EXPECT_FALSE(badge->activeSelf());
  tile->Show();
  EXPECT_TRUE(badge->activeSelf());
}

TEST_P(CustomTileTest, PressDuringThePopPutsTheBadgeBackFirst) {
  tile->SetContext({false, true, GetParam().hideBadges});
  tile->InitializeWithCustomStickerUI(MakeCustom(), colored, 3);
  // Two frames leave the pop unfinished, so the press itself has to finish it and have the badge
  // under the tile before the event goes out.
  Step(2);
  Input::FeedPointerDown(0, Centre(tile));
  Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(scaleAtClick, (Vector3{1, 1, 1}));
  EXPECT_EQ(badgeParentAtClick, tile->transform());
}

INSTANTIATE_TEST_SUITE_P(Modes, CustomTileTest,
                         ::testing::Values(BadgeCase{"NormalLevels", false}, BadgeCase{"HardAndDailyLevels", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerUITest, CustomTileOutsideTheCompilerFollowsTheTrayRule) {
  CustomStickerUI* custom = CustomStickerUI::Create(canvas->transform(), {300, 300});
  custom->Initialize(Picture(100, 50), 12, false);
  RectTransform* icon = custom->GetIconSticker()->rectTransform();
  EXPECT_EQ(icon->sizeDelta(), (Vector2{100, 50}));
  EXPECT_EQ(icon->localScale(), custom->scaledSize);
  EXPECT_EQ(custom->GetTextNumber()->text(), "12");
  // This tile takes the picture's pixels as they are, without the factor of 2.5: 100 x 50 stayed
  // 100 x 50 above, and 600 x 300 is halved to fit 300 and, having been shrunk, gets scale 0.9.
  custom->Initialize(Picture(600, 300), 12, false);
  EXPECT_EQ(icon->sizeDelta(), (Vector2{300, 150}));
  EXPECT_NEAR(icon->localScale().x, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace TrayTest
