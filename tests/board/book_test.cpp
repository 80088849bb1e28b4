/*
 * Tests books as parts of a stage: reading their entries, resolving references, writing them back,
 * and setting up main and nested books. Most tests load the house and the window from the
 * fixture's records and look the books up by item id. Loading has two phases: Deserialize settles
 * names inside a book and fails on broken ones, while Ready fills references into other items and
 * only reports those it can't find. The book, slot and stage pointers are raw and are good only
 * until the fixture resets the world.
 */
#include <locale>
#include <sstream>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/sticker_slot.h"
#include "board/stage/number_culture.h"
#include "board/stage/serializable_item.h"
#include "board_fixture.h"
#include "engine/assets/prefab.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace BoardTest {
namespace {

using Engine::Json;
using Larrow::StageRecord;
using Sticker::Items::Book;
using Sticker::Items::StickerSlot;

class BookTest : public Fixture {
 protected:
  // The house (id "main") and the window (id "win"), loaded and ready.
  void LoadBoth() {
    stage_ = MakeStage();
    std::string error;
    ASSERT_TRUE(Load(*stage_, {Record("house", "main", HouseEntry()), Record("window", "win", WindowEntry())}, &error))
        << error;
    house_ = BookOf("main");
    window_ = BookOf("win");
    // A failed ASSERT leaves only this helper, so a test calling it goes on with whatever books
    // were found.
    ASSERT_TRUE(house_ && window_);
  }
  Book* BookOf(const std::string& id) const {
    // Looks up by item id, not object name: the house is "main" here and the window "win". An
    // unknown id gives null.
    Larrow::Item* item = stage_->FindItemByID(id);
    return item ? item->gameObject()->GetComponent<Book>() : nullptr;
  }
  static StickerSlot* SlotNamed(Book* book, const std::string& name) {
    Engine::Transform* t = book->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<StickerSlot>() : nullptr;
  }

  Larrow::Stage* stage_ = nullptr;
  Book* house_ = nullptr;
  Book* window_ = nullptr;
};

// A part of an item that has nothing to store.
class SilentPart : public Engine::Component, public Larrow::ISerializableItem {
 public:
  bool Deserialize(const std::string&, std::string*) override { return true; }
  // An empty string means that there is nothing to store; the stage then writes no entry for this
  // component.
  std::string Serialize() const override { return ""; }
};

// Decimal comma, as a device set to French or German formats numbers.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
};

TEST_F(BookTest, ResolvesReferencesIntoOtherItemsOnceTheStageIsReady) {
  stage_ = MakeStage();
  std::string error;
  // Calls Deserialize directly, not the fixture's Load, to look at the books before Ready has run.
  ASSERT_TRUE(stage_->Deserialize(
      Larrow::WriteStageFile({Record("house", "main", HouseEntry()), Record("window", "win", WindowEntry())}),
      Instantiate(), &error))
      << error;
  house_ = BookOf("main");
  window_ = BookOf("win");
  // Inside the house everything is known at once; the window's slot and the nested book wait.
  EXPECT_EQ(house_->stickerSets[0].stickerSlot, SlotNamed(house_, "Slot_1"));
  EXPECT_EQ(house_->stickerSets[0].collider, SlotNamed(house_, "Slot_1")->GetComponent<Engine::PolygonCollider2D>());
  // Set 3 names "@win/Slot_4" and set 2 the book "win", both outside the house, so they stay null
  // until Ready even though the window has been spawned already.
  EXPECT_EQ(house_->stickerSets[3].stickerSlot, nullptr);
  EXPECT_EQ(house_->stickerSets[2].nestedBook, nullptr);

  stage_->Ready();
  StickerSlot* slot4 = SlotNamed(window_, "Slot_4");
  ASSERT_NE(slot4, nullptr);
  // The house and the window must share one slot object, so that filling it through either book
  // counts for both.
  EXPECT_EQ(house_->stickerSets[3].stickerSlot, slot4);
  EXPECT_EQ(window_->stickerSets[0].stickerSlot, slot4);  // the nested book lists the same slot
  EXPECT_EQ(house_->stickerSets[2].nestedBook, window_);
  ASSERT_EQ(house_->stickerSets[0].stickersToReveal.size(), 1u);
  EXPECT_EQ(house_->stickerSets[0].stickersToReveal[0], SlotNamed(house_, "Slot_2"));
  ASSERT_EQ(window_->nestedForeignStickers.size(), 1u);
  EXPECT_EQ(window_->nestedForeignStickers[0]->gameObject()->name(), "Deco");
  ASSERT_EQ(house_->Backgrounds().size(), 1u);
  EXPECT_EQ(house_->Backgrounds()[0]->gameObject()->name(), "Background");
  EXPECT_TRUE(house_->stickerSets[1].isBuildSticker);
  EXPECT_TRUE(house_->stickerSets[2].final);
  EXPECT_FALSE(house_->stickerSets[0].final);
  EXPECT_TRUE(house_->bookData.isMainBook);
  EXPECT_FLOAT_EQ(house_->bookData.borderWidth, 0.08f);
  ASSERT_EQ(house_->content.comicStrips.size(), 1u);
  EXPECT_EQ(house_->content.comicStrips[0].section, "top");
  // The entry gives no unlockAt, so this is the default.
  EXPECT_EQ(house_->content.comicStrips[0].unlockAt, 0);
  EXPECT_TRUE(house_->UnresolvedReferences().empty());
}

TEST_F(BookTest, ForeignReferenceToAMissingItemIsReportedAndLeftEmpty) {
  Json entry = HouseEntry();
  // Both references to "win" are replaced, as the window isn't loaded here and would add to the
  // count of unresolved ones. This one string stands for the slot and its collider, and the nested
  // book makes three.
  entry["stickerSets"][3] = SetEntry("@door/Slot_9");
  entry["stickerSets"][2]["nestedBook"] = "door";
  stage_ = MakeStage();
  Engine::Log::Capture log;
  std::string error;
  // The load succeeds all the same: a missing foreign item, unlike a missing local object, is no
  // error.
  ASSERT_TRUE(Load(*stage_, {Record("house", "main", entry)}, &error)) << error;
  house_ = BookOf("main");
  EXPECT_EQ(house_->stickerSets[3].stickerSlot, nullptr);
  EXPECT_EQ(house_->stickerSets[2].nestedBook, nullptr);
  // slot, collider and nested book, each named.
  EXPECT_EQ(house_->UnresolvedReferences().size(), 3u);
  EXPECT_TRUE(log.Contains("no item with id 'door'"));
  EXPECT_TRUE(log.Contains("book 'house': sticker set 3 sticker slot '@door/Slot_9'"));
  EXPECT_TRUE(log.Contains("sticker set 2 nested book 'door'"));
}

TEST_F(BookTest, BrokenEntriesFailTheLoadNamingTheCause) {
  struct Case {
    const char* what;
    Json entry;
    const char* message;
  };
  Json missingSlot = HouseEntry();
  missingSlot["stickerSets"][0] = SetEntry("Slot_9");
  Json notASlot = HouseEntry();
  // The object exists but carries no StickerSlot, which has to be told apart from a name that
  // isn't found.
  notASlot["stickerSets"][0] = SetEntry("Background");
  Json missingTexture = HouseEntry();
  missingTexture["stickerSets"][1]["color"] = SpriteRef("Items/house/nothing");
  Json notAList = HouseEntry();
  notAList.Set("stickerSets", "Slot_1");
  const Case cases[] = {
      {"local slot that is not there", missingSlot, "no object 'Slot_9' under 'house'"},
      {"object without the component", notASlot, "sticker set 0 sticker slot 'Background': 'Background' has no sticker slot"},
      {"missing sticker picture", missingTexture, "sticker set 1 color: missing sprite texture 'Items/house/nothing'"},
      {"sticker sets not a list", notAList, "stickerSets is not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Log::Capture quiet;
    // Each case gets its own stage, so nothing a failed load left behind can affect the next one.
    Larrow::Stage* stage = MakeStage();
    std::string error;
    EXPECT_FALSE(Load(*stage, {Record("house", "main", c.entry)}, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(BookTest, StageRoundTripWritesTheEntryBackInTheSameForm) {
  LoadBoth();
  const auto records = Larrow::ReadStageFile(stage_->Serialize());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].templateName, "house");
  EXPECT_EQ((*records)[0].id, "main");
  ASSERT_EQ((*records)[0].entries.size(), 1u);
  EXPECT_EQ((*records)[0].entries[0].key, "Sticker.Items.Book");
  // Compares parsed values, so differences in the spacing of the text don't count, but the whole
  // entry has to come back.
  EXPECT_EQ(*Json::Parse((*records)[0].entries[0].value), HouseEntry());
  EXPECT_EQ(*Json::Parse((*records)[1].entries[0].value), WindowEntry());
  // What was written loads into the same books again.
  Larrow::Stage* again = MakeStage();
  std::string error;
  ASSERT_TRUE(Load(*again, *records, &error)) << error;
  // The second pass compares bytes, which also covers what the entries don't hold, such as the
  // order of the records.
  EXPECT_EQ(again->Serialize(), stage_->Serialize());
}

TEST_F(BookTest, WritingCutsNamesAtTheFirstSpaceAndLeavesOutSilentParts) {
  // The type gets a name in the registry first, so the missing entry comes from its empty text and
  // not from an unknown type.
  Engine::ComponentRegistry::Get().Register<SilentPart>("Tests.SilentPart");
  LoadBoth();
  // The template name is taken from the object's name up to the first space, so "house (2)" must
  // still be written as "house".
  house_->gameObject()->SetName("house (2)");
  house_->gameObject()->AddComponent<SilentPart>();
  const auto records = Larrow::ReadStageFile(stage_->Serialize());
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[0].templateName, "house");
  ASSERT_EQ((*records)[0].entries.size(), 1u);
  EXPECT_EQ((*records)[0].entries[0].key, "Sticker.Items.Book");
}

TEST_F(BookTest, EntryCountOfMinusOneLoadsTheBookWithNothingInIt) {
  std::string bytes = Larrow::WriteStageFile({Record("house", "main", HouseEntry())});
  // The record's entry count sits right after its ten floats: name, id, 40 bytes.
  const size_t countAt = 1 + std::string("house").size() + 1 + std::string("main").size() + 40;
  Larrow::StageRecord bare;
  bare.templateName = "house";
  bare.id = "main";
  std::string head = Larrow::WriteStageFile({bare}).substr(0, countAt);
  // A record without entries must agree with the full one up to the count; if the layout before it
  // changes, this fails before the bytes are cut in the wrong place.
  ASSERT_EQ(bytes.substr(0, countAt), head);
  // Four 0xFF bytes are -1 as a signed 32-bit number.
  const std::string minusOne(4, '\xFF');
  stage_ = MakeStage();
  std::string error;
  ASSERT_TRUE(stage_->Deserialize(head + minusOne, Instantiate(), &error)) << error;
  house_ = BookOf("main");
  ASSERT_NE(house_, nullptr);
  EXPECT_TRUE(house_->stickerSets.empty());
  // With no sticker sets there is nothing left to fill, so the book counts as complete.
  EXPECT_TRUE(house_->IsCompleted());
}

TEST_F(BookTest, DuplicateIdsLeaveTheLaterItemAndReferencesFollowIt) {
  stage_ = MakeStage();
  std::string error;
  // The house sits between the two windows called "win", so its reference can't be settled by load
  // order alone: it has to follow the id table once all items are in.
  ASSERT_TRUE(Load(*stage_,
                   {Record("window", "win", WindowEntry()), Record("house", "main", HouseEntry()),
                    Record("window", "win", WindowEntry()), Record("window", "", WindowEntry())},
                   &error))
      << error;
  Book* later = BookOf("win");
  ASSERT_EQ(stage_->transform()->childCount(), 4);
  // All four items stay in the stage. Children 0 and 2 share the id, and the lookup gives the
  // later one, child 2.
  EXPECT_EQ(later->transform(), stage_->transform()->GetChild(2));
  EXPECT_EQ(BookOf("main")->stickerSets[2].nestedBook, later);
  // An item with an empty id is loaded but can't be found by it.
  EXPECT_EQ(stage_->FindItemByID(""), nullptr);
}

TEST_F(BookTest, NumbersKeepTheirDotUnderADecimalCommaLocale) {
  // The locale object takes ownership of the facet, so the new needs no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  LoadBoth();
  const std::string bytes = stage_->Serialize();
  const char decimalPoint = Larrow::NumberCulture::DecimalPoint();
  std::ostringstream printed;
  // Takes the global locale as it stands after loading and writing. The "0.5" expected below means
  // that the decimal comma is gone from the global locale itself, not only from the stage's own
  // output.
  printed.imbue(std::locale());
  printed << 0.5;
  // Put back before the first check, so that a failure can't leave the changed locale to later
  // tests.
  std::locale::global(previous);

  EXPECT_NE(bytes.find("\"borderWidth\":0.08"), std::string::npos);
  EXPECT_EQ(bytes.find("0,08"), std::string::npos);
  EXPECT_EQ(decimalPoint, '.');
  EXPECT_EQ(printed.str(), "0.5");
  EXPECT_FLOAT_EQ(house_->bookData.borderWidth, 0.08f);
}

TEST_F(BookTest, CompletionIgnoresBuildStickers) {
  struct Case {
    const char* what;
    std::vector<bool> build;
    std::vector<bool> filled;
    bool complete;
  };
  const Case cases[] = {
      {"no sticker sets", {}, {}, true},
      {"only build slots unfilled", {true, false, true}, {false, true, false}, true},
      {"a player slot unfilled", {true, false, false}, {true, true, false}, false},
      {"everything filled", {false, false}, {true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built by hand without a stage, since completion depends only on the sets and their slots.
    Engine::GameObject* go = Engine::GameObject::Create("Book");
    Book* book = go->AddComponent<Book>();
    for (size_t i = 0; i < c.build.size(); ++i) {
      Sticker::Items::StickerSet set;
      set.isBuildSticker = c.build[i];
      set.stickerSlot = Engine::GameObject::Create("Slot", go->transform())->AddComponent<StickerSlot>();
      // In the second case the two build slots stay empty and the only player slot is filled,
      // which is complete; in the third the empty slot 2 belongs to the player, so the book is
      // not.
      if (c.filled[i]) set.stickerSlot->FillStickerSlot();
      book->stickerSets.push_back(set);
    }
    EXPECT_EQ(book->IsCompleted(), c.complete);
  }
}

TEST_F(BookTest, NestedBookInitializePlacesItsOverlayFrameAndCloseButton) {
  LoadBoth();
  // Scale and position are moved off their defaults, so that the checks show the scale being
  // remembered and the position being replaced.
  window_->transform()->SetLocalScale({2, 2, 1});
  window_->transform()->SetLocalPosition({3, -1, 0});
  Sticker::Items::NestedBookParts parts =
      Sticker::Items::NestedBookParts::FromTemplates(OverlayTemplate(), FrameTemplate(), CloseButtonTemplate());
  window_->Initialize(parts);

  EXPECT_EQ(window_->InitialScale(), (Engine::Vector3{2, 2, 1}));
  EXPECT_EQ(window_->transform()->localPosition(), (Engine::Vector3{0, 0, Book::kBookDepth}));
  Engine::Transform* overlay = window_->transform()->Find("Overlay");
  Engine::Transform* frame = window_->transform()->Find("Frame");
  Engine::Transform* button = window_->transform()->Find("CloseButton");
  ASSERT_TRUE(overlay && frame && button);
  EXPECT_EQ(overlay->localPosition(), (Engine::Vector3{0, 0, 0.5f}));
  auto* dim = overlay->gameObject()->GetComponent<Engine::SpriteRenderer>();
  EXPECT_EQ(dim->drawMode(), Engine::SpriteDrawMode::Sliced);
  EXPECT_EQ(dim->size(), (Engine::Vector2{50, 50}));
  EXPECT_EQ(frame->localPosition(), (Engine::Vector3{0, 0, -15}));
  auto* mask = frame->gameObject()->GetComponent<Engine::SpriteMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->sprite(), window_->Backgrounds()[0]->Renderer()->sprite());
  // Picture 1 x 1 (max 0.5, 0.5) and button 0.4 x 0.4 (max 0.2, 0.2), in the book's units
  // whatever the book's own scale.
  const Engine::Vector3 at = button->localPosition();
  // The button's centre goes to the picture's corner plus a share of the button's half size: x =
  // 0.5 + 0.01 = 0.51 and y = 0.5 + 0.046 = 0.546. The scale of 2 must not enter, as these are
  // local units.
  EXPECT_NEAR(at.x, 0.5f + 0.2f * 0.05f, 1e-5f);
  EXPECT_NEAR(at.y, 0.5f + 0.2f * 0.23f, 1e-5f);
  EXPECT_EQ(at.z, 0.0f);
  EXPECT_EQ(window_->CloseButton(), button->gameObject()->GetComponent<Sticker::Items::NestedBookCloseButton>());

  // The true includes inactive objects. Deco is switched off in the template, and would keep its
  // old layer if Initialize visited active children only.
  for (Engine::SpriteRenderer* r : window_->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
    EXPECT_EQ(r->sortingLayerName(), "NestedBook") << r->gameObject()->name();
  EXPECT_EQ(window_->transform()->Find("Deco")->gameObject()->GetComponent<Engine::SpriteRenderer>()->sortingLayerName(),
            "NestedBook");

  window_->Initialize(parts);
  // Background, Slot_4 and Deco plus overlay, frame and close button; a second Initialize must not
  // add another three.
  EXPECT_EQ(window_->transform()->childCount(), 6) << "the parts are made once";

  window_->SetCloseButtonEnabled(false);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(window_->CloseButton()->IsInteractable());
  window_->SetCloseButtonEnabled(true);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(window_->CloseButton()->IsInteractable());
}

TEST_F(BookTest, MainBookInitializeOnlyTakesItsPlace) {
  LoadBoth();
  house_->transform()->SetLocalScale({1.5f, 1.5f, 1});
  const int children = house_->transform()->childCount();
  // Gets the same parts as a nested book would, to show that a main book ignores them: no new
  // children, no close button and no change of sorting layer.
  house_->Initialize(Sticker::Items::NestedBookParts::FromTemplates(OverlayTemplate(), FrameTemplate(),
                                                                    CloseButtonTemplate()));
  EXPECT_EQ(house_->InitialScale(), (Engine::Vector3{1.5f, 1.5f, 1}));
  EXPECT_EQ(house_->transform()->localPosition(), (Engine::Vector3{0, 0, 40}));
  EXPECT_EQ(house_->transform()->childCount(), children);
  EXPECT_EQ(house_->CloseButton(), nullptr);
  EXPECT_EQ(house_->transform()->Find("Slot_1")->gameObject()->GetComponent<Engine::SpriteRenderer>()->sortingLayerName(),
            "Default");
}

TEST_F(BookTest, ColliderIsTheBasePictureOutline) {
  LoadBoth();
  // The template gives the house no collider; the first GetCollider call makes one and later calls
  // return the same.
  ASSERT_EQ(house_->GetComponent<Engine::PolygonCollider2D>(), nullptr);
  house_->transform()->SetLocalPosition({4, 2, 0});
  Engine::PolygonCollider2D* collider = house_->GetCollider();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->gameObject(), house_->gameObject());
  const Engine::Bounds b = collider->bounds();
  // The picture is 2 x 1 units around its centre and the book stands at (4, 2), so x runs from 3
  // to 5 and y from 1.5 to 2.5.
  EXPECT_NEAR(b.min().x, 3, 1e-5f);
  EXPECT_NEAR(b.max().x, 5, 1e-5f);
  EXPECT_NEAR(b.min().y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.max().y, 2.5f, 1e-5f);
  EXPECT_EQ(house_->GetCollider(), collider);
}

TEST_F(BookTest, RelatedSlotFollowsTheStickerIndex) {
  LoadBoth();
  // Before the level numbers the slots the main book's order is the index.
  EXPECT_EQ(house_->GetRelatedStickerSlot(3), SlotNamed(window_, "Slot_4"));
  EXPECT_EQ(house_->GetRelatedStickerSlot(4), nullptr);
  // The window has one set, and its slot has no number yet, so index 3 finds nothing there.
  EXPECT_EQ(window_->GetRelatedStickerSlot(3), nullptr);
  for (size_t i = 0; i < house_->stickerSets.size(); ++i)
    house_->stickerSets[i].stickerSlot->SetStickerIndex(static_cast<int>(i));
  // Slot_4 is first in the window's own list but was numbered 3 through the house, so a nested
  // book must search by the slot's number and not by list position.
  EXPECT_EQ(window_->GetRelatedStickerSlot(3), SlotNamed(window_, "Slot_4"));
  EXPECT_EQ(house_->GetRelatedStickerSlot(0), SlotNamed(house_, "Slot_1"));
}

}  // namespace
}  // namespace BoardTest
