/*
 * Builds a small world for board tests: pictures on disk, two book templates in JSON and the stage
 * entries that go with them. Set-up resets the game, registers the board's types, writes the
 * pictures to a temporary folder and points the resource loader at it. A test then wraps entries
 * in records and loads them into a stage, which spawns its books through a function that looks
 * templates up by name. Slot and node names tie it all together, so a name changed in a template
 * must change in the entries too.
 */
#include "board_fixture.h"

#include <random>

#include "app/game_reset.h"
#include "board/board_types.h"
#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/stage/item.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/render/texture.h"
#include "progression/flow/game_scene.h"
#include "services/prefs/secure_prefs.h"

namespace BoardTest {

using Engine::Json;

namespace {

// Returns void because gtest's ASSERT macros need it. A failed save ends just this call, and SetUp
// carries on with the next picture.
void WritePng(const std::filesystem::path& root, const std::string& name, int w, int h, Engine::Color color) {
  const std::filesystem::path path = root / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  Engine::Texture texture(w, h);
  texture.Fill(color);
  std::string error;
  ASSERT_TRUE(texture.SavePNG(path, &error)) << error;
}

Json Vec(std::initializer_list<double> v) {
  Json out = Json::Array();
  for (double x : v) out.Push(x);
  return out;
}

// One object in the prefab layout: position with z at 0, no rotation (a quaternion with w last)
// and unit scale. With no children given, the list is empty rather than absent.
Json Node(const std::string& name, Engine::Vector2 position, Json components, Json children = Json::Array()) {
  return Json::Object({{"name", name},
                       {"active", true},
                       {"position", Vec({position.x, position.y, 0})},
                       {"rotation", Vec({0, 0, 0, 1})},
                       {"scale", Vec({1, 1, 1})},
                       {"components", std::move(components)},
                       {"children", std::move(children)}});
}

Json Renderer(const std::string& texture, int order) {
  return Json::Object({{"type", "Engine.SpriteRenderer"}, {"sprite", SpriteRef(texture)}, {"sortingOrder", order}});
}

// One closed outline, counter-clockwise from the top left, inside a list of paths. It takes half
// the side: 0.2 gives a 0.4 unit square, the size of a 40 pixel picture at 100 pixels a unit.
Json Square(double half) {
  Json path = Json::Array({Vec({-half, half}), Vec({-half, -half}), Vec({half, -half}), Vec({half, half})});
  return Json::Object({{"type", "Engine.PolygonCollider2D"}, {"paths", Json::Array({path})}, {"isTrigger", true}});
}

// The name "Slot_" plus the number is how stage entries refer to this node. Its collider covers
// the same 0.4 unit square as its picture.
Json Slot(int number, Engine::Vector2 position, int order) {
  Json slot = Json::Object({{"type", "Sticker.Items.StickerSlot"}, {"section", "top"}, {"arrowXOffset", 0.25}});
  return Node("Slot_" + std::to_string(number), position,
              Json::Array({Renderer("Items/house/sticker", order), std::move(slot), Square(0.2)}));
}

// Shows the uncoloured picture at sorting order 0, below the slots, which start at 1. Both
// pictures must exist under the book's own folder.
Json BackgroundNode(const std::string& book) {
  Json background = Json::Object({{"type", "Sticker.Background"},
                                  {"spriteNone", SpriteRef("Items/" + book + "/none")},
                                  {"spriteFullColored", SpriteRef("Items/" + book + "/color")}});
  return Node("Background", {0, 0}, Json::Array({Renderer("Items/" + book + "/none", 0), std::move(background)}));
}

}  // namespace

Json SpriteRef(const std::string& texture, Engine::Vector2 pivot) {
  return Json::Object({{"texture", texture}, {"pivot", Vec({pivot.x, pivot.y})}, {"ppu", 100.0}});
}

// The slot node serves as its own collider, so one name fills both fields. An empty nestedBook or
// a false withFinal is written as an empty Json value, keeping the key present with nothing in it.
Json SetEntry(const std::string& slot, bool build, const std::string& nestedBook, bool withFinal,
              std::vector<std::string> reveals) {
  Json revealList = Json::Array();
  for (const std::string& r : reveals) revealList.Push(r);
  return Json::Object({{"stickerSlot", slot},
                       {"collider", slot},
                       {"white", SpriteRef("Items/house/sticker")},
                       {"outline", SpriteRef("Items/house/sticker")},
                       {"color", SpriteRef("Items/house/sticker_color")},
                       {"final", withFinal ? SpriteRef("Items/house/sticker_final") : Json()},
                       {"stickersToReveal", std::move(revealList)},
                       {"nestedBook", nestedBook.empty() ? Json() : Json(nestedBook)},
                       {"isBuildSticker", build}});
}

void Fixture::SetUp() {
  // Comes first, since it would undo the registrations and the preferences set up below.
  App::ResetGameState();
  Engine::EnsureFrameModules();
  Sticker::RegisterBoardTypes();
  // Throwaway keys on the empty store: a placed sticker counts into it, and no test may see another's.
  ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
  // The random suffix keeps test processes running side by side from sharing, and then deleting,
  // each other's folder.
  root_ = std::filesystem::temp_directory_path() / ("board_test_" + std::to_string(std::random_device{}()));
  WritePng(root_, "Items/house/none", 200, 100, {0.8f, 0.8f, 0.8f, 1});
  WritePng(root_, "Items/house/color", 200, 100, {0.9f, 0.2f, 0.1f, 1});
  WritePng(root_, "Items/house/sticker", 40, 40, {0.2f, 0.3f, 0.9f, 1});
  WritePng(root_, "Items/house/sticker_color", 40, 40, {0.1f, 0.8f, 0.2f, 1});
  WritePng(root_, "Items/house/sticker_final", 40, 40, {0.9f, 0.9f, 0.1f, 1});
  WritePng(root_, "Items/window/none", 100, 100, {0.7f, 0.7f, 0.7f, 1});
  WritePng(root_, "Items/window/color", 100, 100, {0.1f, 0.4f, 0.9f, 1});
  WritePng(root_, "Items/parts/button", 40, 40, {1, 1, 1, 1});
  WritePng(root_, "Items/parts/overlay", 4, 4, {0, 0, 0, 0.5f});
  WritePng(root_, "Items/parts/frame", 8, 8, {1, 1, 1, 1});
  Engine::Resources::SetRoot(root_);
  // The keys are the template names that records carry, and Instantiate looks them up here.
  templates_ = {{"house", HouseTemplate()}, {"window", WindowTemplate()}};
}

void Fixture::TearDown() {
  // The game is reset before its content folder disappears. Removal reports through an error code
  // instead of throwing, so a folder that cannot be deleted does not fail the test.
  App::ResetGameState();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void Fixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Engine::World::Get().Step(dt);
}

Sticker::GameController* Fixture::MakeController() {
  Engine::GameObject* go = Engine::GameObject::Create("GameController");
  // Must come before AddComponent: on an active object the controller could begin its own start-up
  // as soon as it is added.
  go->SetActive(false);
  auto* controller = go->AddComponent<Sticker::GameController>();
  controller->ports = Sticker::GameScreenPorts();
  return controller;
}

Json Fixture::HouseTemplate() {
  // Slots sit 0.5 units apart and are 0.4 wide, which leaves gaps of 0.1 so a point falls on one
  // slot at most. Their orders 1 to 3 match the highSortingOrder of 3 in HouseEntry.
  Json children = Json::Array({BackgroundNode("house"), Slot(1, {-0.5f, 0}, 1), Slot(2, {0, 0}, 2), Slot(3, {0.5f, 0}, 3)});
  return Node("house", {0, 0}, Json::Array({Json::Object({{"type", "Sticker.Items.Book"}})}), std::move(children));
}

Json Fixture::WindowTemplate() {
  // Its order of 5 lies above the highSortingOrder of 1 in WindowEntry, which lists this node by
  // name under nestedForeignStickers.
  Json deco = Node("Deco", {0, 0.3f}, Json::Array({Renderer("Items/house/sticker", 5)}));
  Json children = Json::Array({BackgroundNode("window"), Slot(4, {0, 0}, 1), std::move(deco)});
  // An inactive decoration still belongs to the book's layer.
  children[2].Set("active", false);
  return Node("window", {0, 0}, Json::Array({Json::Object({{"type", "Sticker.Items.Book"}})}), std::move(children));
}

Json Fixture::CloseButtonTemplate() {
  return Node("CloseButton", {0, 0}, Json::Array({Renderer("Items/parts/button", 2), Square(0.2)}));
}

Json Fixture::OverlayTemplate() { return Node("Overlay", {0, 0}, Json::Array({Renderer("Items/parts/overlay", 0)})); }

Json Fixture::FrameTemplate() { return Node("Frame", {0, 0}, Json::Array({Renderer("Items/parts/frame", 1)})); }

// The four sets cover different cases: Slot_1 reveals Slot_2, Slot_2 is a build sticker, Slot_3
// has a final look and opens a nested book, and the last names a slot inside that book. The nested
// book goes by "win" here, not by its template name "window".
Json Fixture::HouseEntry() {
  return Json::Object(
      {{"bookData", Json::Object({{"borderWidth", 0.08}, {"isMainBook", true}})},
       {"content", Json::Object({{"comicStrips", Json::Array({Json::Object({{"section", "top"}})})},
                                 {"highSortingOrder", 3}})},
       {"stickerSets", Json::Array({SetEntry("Slot_1", false, "", false, {"Slot_2"}), SetEntry("Slot_2", true),
                                    SetEntry("Slot_3", false, "win", true), SetEntry("@win/Slot_4")})},
       {"backgrounds", Json::Array({"Background"})},
       {"nestedForeignStickers", Json::Array()}});
}

Json Fixture::WindowEntry() {
  return Json::Object({{"bookData", Json::Object({{"borderWidth", 0.0}, {"isMainBook", false}})},
                       {"content", Json::Object({{"comicStrips", Json::Array()}, {"highSortingOrder", 1}})},
                       {"stickerSets", Json::Array({SetEntry("Slot_4")})},
                       {"backgrounds", Json::Array({"Background"})},
                       {"nestedForeignStickers", Json::Array({"Deco"})}});
}

// The entry is stored as JSON text under the component's type name, which must match the type on
// the template's root node.
Larrow::StageRecord Fixture::Record(const std::string& templateName, const std::string& id, const Json& entry) {
  Larrow::StageRecord r;
  r.templateName = templateName;
  r.id = id;
  r.entries = {{"Sticker.Items.Book", entry.Dump()}};
  return r;
}

Larrow::Stage* Fixture::MakeStage() {
  return Engine::GameObject::Create("Stage")->AddComponent<Larrow::Stage>();
}

Larrow::Stage::InstantiateFunc Fixture::Instantiate() const {
  // Captures the fixture, so the function must not outlive it. An unknown template name gives null
  // and leaves error untouched, while a prefab that fails to build gives null after being handed
  // the error pointer.
  return [this](const std::string& name, Engine::Transform* parent, std::string* error) -> Larrow::Item* {
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    Engine::GameObject* go = Engine::Prefab::Instantiate(it->second, parent, error);
    return go ? go->GetComponent<Larrow::Item>() : nullptr;
  };
}

bool Fixture::Load(Larrow::Stage& stage, const std::vector<Larrow::StageRecord>& records, std::string* error) {
  // The records are written out as stage file bytes and read back, so tests cover the file format
  // as well. Ready runs only after everything has been read; on failure the stage is left
  // unreadied.
  if (!stage.Deserialize(Larrow::WriteStageFile(records), Instantiate(), error)) return false;
  stage.Ready();
  return true;
}

}  // namespace BoardTest
