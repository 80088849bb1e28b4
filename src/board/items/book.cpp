/*
 * Holds a book's content, moving it between JSON and live objects, and builds the extra parts of a
 * nested book. Read takes in the data and keeps every reference as text; Resolve then turns the
 * text into pointers in two passes, local references at Link or Deserialize and foreign ones at
 * OnStageReady. The text lists and the lists of found objects run in parallel, index by index, and
 * Serialize relies on both. Initialize comes later and makes the overlay, frame and close button.
 */
#include "board/items/book.h"

#include <charconv>

#include "board/items/background.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/object_reference.h"
#include "board/items/sticker_slot.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace Sticker::Items {

using Engine::Json;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Larger z is deeper: the overlay at 0.5 lies just behind nested backgrounds at 0, and the frame
// at -15 well in front.
constexpr Vector3 kOverlayPosition{0, 0, 0.5f};
constexpr Engine::Vector2 kOverlaySize{50, 50};
constexpr Vector3 kFramePosition{0, 0, -15};
// Shares of the button's half-size by which it is moved out from the corner of the base picture.
constexpr float kCloseButtonOffsetX = 0.05f;
constexpr float kCloseButtonOffsetY = 0.23f;

// The float as its shortest decimal, so 0.08f is written as 0.08 and reads back the same.
Json FloatJson(float value) {
  // The shortest form of any float fits easily in 32 characters. Widening 0.08f directly to double
  // would give about 0.0799999982 instead.
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double shortest = 0;
  std::from_chars(buffer, end, shortest);
  return Json(shortest);
}

// Returns false so that callers can report and leave in one statement; the error pointer may be
// null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// A reference field: a string, or null for none.
bool ReadReference(const Json& value, const std::string& what, std::string& out, std::string* error) {
  // Null leaves out untouched, which means empty here, as Read starts from fresh sources.
  if (value.IsNull()) return true;
  if (!value.IsString()) return Fail(error, what + " is not an object reference");
  out = value.AsString();
  return true;
}

bool ReadReferences(const Json& value, const std::string& what, std::vector<std::string>& out, std::string* error) {
  // Cleared first, so reading a second time does not append to the old list.
  out.clear();
  if (value.IsNull()) return true;
  if (!value.IsArray()) return Fail(error, what + " is not a list of object references");
  for (const Json& e : value.Elements()) {
    if (!e.IsString()) return Fail(error, what + " holds something that is not an object reference");
    out.push_back(e.AsString());
  }
  return true;
}

bool ReadSprite(const Engine::JsonReader& value, const std::string& what, Json& source,
                std::shared_ptr<Engine::Sprite>& out, std::string* error) {
  // The raw JSON is kept before any check, because Serialize writes the sprite back from it and
  // not from the loaded picture.
  source = value.json();
  out = nullptr;
  if (value.IsAbsent()) return true;
  if (!value.json().IsObject()) return Fail(error, what + " is not a sprite reference");
  std::string why;
  out = Engine::Prefab::LoadSprite(value, &why);
  return out ? true : Fail(error, what + ": " + why);
}

template <class T>
T* ComponentAt(Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

bool Book::Configure(const Json& data, std::string* error) { return Read(data, error); }

// The local pass. A reference that fails here fails the whole link.
bool Book::Link(Engine::GameObject*, std::string* error) { return Resolve(false, error); }

// Foreign references stay unresolved after this until OnStageReady runs.
bool Book::Deserialize(const std::string& data, std::string* error) {
  std::string why;
  auto json = Json::Parse(data, &why);
  if (!json) return Fail(error, "not JSON: " + why);
  return Read(*json, error) && Resolve(false, error);
}

// The foreign pass, for targets outside this book. Failures are logged and kept in unresolved_,
// since no caller receives an error.
void Book::OnStageReady() { Resolve(true, nullptr); }

// Reads the data without looking up any object. It replaces fields as it goes, so after a failure
// the earlier ones already hold the new values.
bool Book::Read(const Json& json, std::string* error) {
  if (!json.IsObject()) return Fail(error, "a book entry is a JSON object");
  // "type" is there when the entry is the template's component.
  const Engine::JsonReader r(json);
  r.KnownKeys({"type", "bookData", "content", "stickerSets", "backgrounds", "nestedForeignStickers"});
  const Engine::JsonReader data = r["bookData"];
  data.KnownKeys({"borderWidth", "isMainBook"});
  bookData.borderWidth = data["borderWidth"].AsFloat();
  bookData.isMainBook = data["isMainBook"].AsBool();

  const Engine::JsonReader c = r["content"];
  c.KnownKeys({"highSortingOrder", "comicStrips"});
  // Starts from empty content, as the strips below are appended.
  content = Content{};
  content.highSortingOrder = c["highSortingOrder"].AsInt();
  for (const Engine::JsonReader& strip : c["comicStrips"].Elements()) {
    strip.KnownKeys({"section", "unlockAt", "panel"});
    ComicStrip s(strip["section"].AsString(), nullptr);
    s.unlockAt = strip["unlockAt"].AsInt();
    const Engine::JsonReader panel = strip["panel"];
    // The panel is one list of four numbers: centre x, centre y, width, height.
    if (!panel.IsAbsent()) {
      s.panelCenter = {panel[0].AsFloat(), panel[1].AsFloat()};
      s.panelSize = {panel[2].AsFloat(), panel[3].AsFloat()};
    }
    content.comicStrips.push_back(std::move(s));
  }

  const Json& sets = json.Get("stickerSets");
  if (!sets.IsNull() && !sets.IsArray()) return Fail(error, "stickerSets is not a list");
  // Both lists get the same length, and entry i of sources_ holds the reference texts of sticker
  // set i.
  stickerSets.assign(sets.Size(), StickerSet{});
  sources_.assign(sets.Size(), SetSource{});
  for (size_t i = 0; i < sets.Size(); ++i) {
    const Json& s = sets[i];
    const Engine::JsonReader sr = r["stickerSets"][i];
    const std::string at = "sticker set " + std::to_string(i);
    if (!s.IsObject()) return Fail(error, at + " is not a JSON object");
    sr.KnownKeys({"stickerSlot", "collider", "white", "outline", "color", "final", "stickersToReveal", "nestedBook",
                  "isBuildSticker"});
    SetSource& src = sources_[i];
    StickerSet& set = stickerSets[i];
    set.isBuildSticker = sr["isBuildSticker"].AsBool();
    // The chain stops at the first bad field, so the error names that one.
    if (!ReadReference(s.Get("stickerSlot"), at + " stickerSlot", src.slot, error) ||
        !ReadReference(s.Get("collider"), at + " collider", src.collider, error) ||
        !ReadReference(s.Get("nestedBook"), at + " nestedBook", src.nestedBook, error) ||
        !ReadReferences(s.Get("stickersToReveal"), at + " stickersToReveal", src.reveals, error) ||
        !ReadSprite(sr["white"], at + " white", src.white, set.white, error) ||
        !ReadSprite(sr["outline"], at + " outline", src.outline, set.outline, error) ||
        !ReadSprite(sr["color"], at + " color", src.color, set.color, error) ||
        !ReadSprite(sr["final"], at + " final", src.final, set.final, error))
      return false;
    // One empty place per reference, to be filled by Resolve at the same index.
    src.revealSlots.assign(src.reveals.size(), nullptr);
  }
  if (!ReadReferences(json.Get("backgrounds"), "backgrounds", backgroundRefs_, error) ||
      !ReadReferences(json.Get("nestedForeignStickers"), "nestedForeignStickers", foreignStickerRefs_, error))
    return false;
  backgroundsFound_.assign(backgroundRefs_.size(), nullptr);
  foreignStickersFound_.assign(foreignStickerRefs_.size(), nullptr);
  unresolved_.clear();
  return true;
}

// Runs one pass, local or foreign, and then rebuilds the public lists. A local pass returns its
// first problem to the caller; a foreign pass logs and records all of them.
bool Book::Resolve(bool foreign, std::string* error) {
  if (foreign) unresolved_.clear();
  std::vector<std::string> problems;
  // Looks up one reference of this pass; a miss, or an object without the component, is a
  // problem of that reference.
  auto lookUp = [&]<class T>(const std::string& ref, const std::string& at, const char* kind, T*& out,
                             bool isItemId = false) {
    // What an earlier pass has found is kept and not looked up again.
    if (out || ref.empty()) return;
    // References belonging to the other pass are left for it without complaint. Nested books are
    // named by item id and always count as foreign.
    if ((isItemId || ObjectReference::IsForeign(ref)) != foreign) return;
    std::string why;
    Transform* t = ObjectReference::Resolve(isItemId ? "@" + ref : ref, *transform(), GetStage(), &why);
    T* found = ComponentAt<T>(t);
    // The object exists but lacks the component, so this replaces the reason given by the lookup.
    if (t && !found) why = "'" + ref + "' has no " + kind;
    if (!found) problems.push_back("book '" + gameObject()->name() + "': " + at + kind + " '" + ref + "': " + why);
    out = found;
  };
  for (size_t i = 0; i < stickerSets.size() && i < sources_.size(); ++i) {
    StickerSet& set = stickerSets[i];
    SetSource& src = sources_[i];
    const std::string at = "sticker set " + std::to_string(i) + " ";
    lookUp(src.slot, at, "sticker slot", set.stickerSlot);
    lookUp(src.collider, at, "collider", set.collider);
    lookUp(src.nestedBook, at, "nested book", set.nestedBook, true);
    for (size_t j = 0; j < src.reveals.size(); ++j) lookUp(src.reveals[j], at, "sticker to reveal", src.revealSlots[j]);
    // Rebuilt from the parallel list to keep the written order without nulls. For the references b
    // (foreign) and a (local), the local pass gives {a} and the foreign pass {b, a}.
    set.stickersToReveal.clear();
    for (StickerSlot* slot : src.revealSlots)
      if (slot) set.stickersToReveal.push_back(slot);
  }
  for (size_t j = 0; j < backgroundRefs_.size(); ++j) lookUp(backgroundRefs_[j], "", "background", backgroundsFound_[j]);
  for (size_t j = 0; j < foreignStickerRefs_.size(); ++j)
    lookUp(foreignStickerRefs_[j], "", "foreign sticker", foreignStickersFound_[j]);
  backgrounds.clear();
  for (Background* b : backgroundsFound_)
    if (b) backgrounds.push_back(b);
  nestedForeignStickers.clear();
  for (Engine::SpriteRenderer* r : foreignStickersFound_)
    if (r) nestedForeignStickers.push_back(r);

  if (problems.empty()) return true;
  if (!foreign) return Fail(error, problems.front());
  for (std::string& p : problems) {
    Engine::Log::Error("Unresolved reference in " + p);
    unresolved_.push_back(std::move(p));
  }
  return false;
}

// Prefers a path worked out from the live object, and falls back to the text that was read. An
// unresolved reference thus survives saving.
std::string Book::Describe(const Engine::Component* target, const std::string& fallback) const {
  if (!target) return fallback;
  std::string ref = ObjectReference::Describe(*target->transform(), *transform());
  return ref.empty() ? fallback : ref;
}

std::string Book::Serialize() const {
  auto reference = [](const std::string& text) { return text.empty() ? Json() : Json(text); };
  Json sets = Json::Array();
  for (size_t i = 0; i < stickerSets.size(); ++i) {
    const StickerSet& set = stickerSets[i];
    // A set added after reading has no source entry, so it gets an empty one and writes no sprites
    // or reveals.
    const SetSource src = i < sources_.size() ? sources_[i] : SetSource{};
    Json reveals = Json::Array();
    for (size_t j = 0; j < src.reveals.size(); ++j) reveals.Push(Describe(src.revealSlots[j], src.reveals[j]));
    // The live book's id wins; the text from the data serves while the book is unresolved or has
    // no id.
    std::string nested = set.nestedBook && !set.nestedBook->id().empty() ? set.nestedBook->id() : src.nestedBook;
    sets.Push(Json::Object({{"stickerSlot", reference(Describe(set.stickerSlot, src.slot))},
                            {"collider", reference(Describe(set.collider, src.collider))},
                            {"white", src.white},
                            {"outline", src.outline},
                            {"color", src.color},
                            {"final", src.final},
                            {"stickersToReveal", std::move(reveals)},
                            {"nestedBook", reference(nested)},
                            {"isBuildSticker", set.isBuildSticker}}));
  }
  auto list = [&](const auto& found, const auto& refs) {
    Json out = Json::Array();
    for (size_t j = 0; j < refs.size(); ++j) out.Push(Describe(found[j], refs[j]));
    return out;
  };
  Json strips = Json::Array();
  for (const ComicStrip& strip : content.comicStrips) {
    Json s = Json::Object({{"section", strip.section}});
    // Zero unlockAt and a panel without width are left out, which Read accepts as absent keys.
    if (strip.unlockAt != 0) s.Set("unlockAt", strip.unlockAt);
    if (strip.panelSize.x > 0)
      s.Set("panel", Json::Array({FloatJson(strip.panelCenter.x), FloatJson(strip.panelCenter.y),
                                  FloatJson(strip.panelSize.x), FloatJson(strip.panelSize.y)}));
    strips.Push(std::move(s));
  }
  Json out = Json::Object(
      {{"bookData", Json::Object({{"borderWidth", FloatJson(bookData.borderWidth)}, {"isMainBook", bookData.isMainBook}})},
       {"content", Json::Object({{"comicStrips", std::move(strips)}, {"highSortingOrder", content.highSortingOrder}})},
       {"stickerSets", std::move(sets)},
       {"backgrounds", list(backgroundsFound_, backgroundRefs_)},
       {"nestedForeignStickers", list(foreignStickersFound_, foreignStickerRefs_)}});
  return out.Dump();
}

// Records the scale and sets the depth for any book; the rest is for nested books. The parts are
// made once, even if this runs again.
void Book::Initialize(const NestedBookParts& parts) {
  initialScale_ = transform()->localScale();
  transform()->SetLocalPosition({0, 0, kBookDepth});
  if (bookData.isMainBook) return;
  if (!partsMade_) {
    partsMade_ = true;
    MakeNestedParts(parts);
  }
  // Runs after the parts are made, so their renderers reach the nested layer too, including
  // inactive ones.
  for (Engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
    r->SetSortingLayerName(kNestedBookSortingLayer);
}

namespace {

// Prefers the sprite the renderer shows now, then the uncoloured one; null if there is neither.
std::shared_ptr<Engine::Sprite> PictureOf(Background* background) {
  if (!background) return nullptr;
  Engine::SpriteRenderer* r = background->Renderer();
  return r && r->sprite() ? r->sprite() : background->SpriteNone();
}

}  // namespace

// Each factory may be empty or return null, in which case that part is skipped. Without a base
// picture, bgMax stays at zero and the button is placed near the book's origin.
void Book::MakeNestedParts(const NestedBookParts& parts) {
  Background* base = backgrounds.empty() ? nullptr : backgrounds[0];
  const std::shared_ptr<Engine::Sprite> picture = PictureOf(base);
  // The base picture's box in this book's space.
  Vector3 bgMax{};
  // Goes from the background's space through world space into the book's, so the background's own
  // offset and scale are counted.
  if (picture) bgMax = transform()->InverseTransformPoint(base->transform()->TransformPoint(picture->bounds().max()));

  if (Engine::GameObject* overlay = parts.overlay ? parts.overlay(transform()) : nullptr) {
    overlay->transform()->SetLocalPosition(kOverlayPosition);
    if (auto* r = overlay->GetComponentInChildren<Engine::SpriteRenderer>(true)) {
      r->SetDrawMode(Engine::SpriteDrawMode::Sliced);
      r->SetSize(kOverlaySize);
    }
  }
  if (Engine::GameObject* frame = parts.frame ? parts.frame(transform()) : nullptr) {
    frame->transform()->SetLocalPosition(kFramePosition);
    auto* mask = frame->GetComponentInChildren<Engine::SpriteMask>(true);
    if (!mask) mask = frame->AddComponent<Engine::SpriteMask>();
    mask->SetSprite(picture);
  }
  if (Engine::GameObject* button = parts.closeButton ? parts.closeButton(transform()) : nullptr) {
    auto* close = button->GetComponent<NestedBookCloseButton>();
    if (!close) close = button->AddComponent<NestedBookCloseButton>();
    closeButton_ = close;
    button->transform()->SetLocalPosition({});
    // The button's own half-size, in this book's units.
    Vector3 btnMax{};
    // Measured as the distance from the button's position to the far corner of its bounds, then
    // converted as a vector so that the book's position does not enter.
    if (auto* r = button->GetComponentInChildren<Engine::SpriteRenderer>(true); r && r->HasContent())
      btnMax = transform()->InverseTransformVector(r->bounds().max() - button->transform()->position());
    // With a picture corner at (4, 3) and a button half-size of (1, 1), the button lands at (4.05,
    // 3.23).
    button->transform()->SetLocalPosition(
        {bgMax.x + btnMax.x * kCloseButtonOffsetX, bgMax.y + btnMax.y * kCloseButtonOffsetY, 0});
  }
}

// Build stickers and sets without a slot do not hold the book back, so a book with no other sets
// counts as completed.
bool Book::IsCompleted() const {
  for (const StickerSet& set : stickerSets)
    if (!set.isBuildSticker && set.stickerSlot && !set.stickerSlot->IsFilled()) return false;
  return true;
}

// Finds or creates the collider once, but recomputes its outline on every call, so it follows a
// changed picture or transform. Without a picture the existing path is kept.
Engine::PolygonCollider2D* Book::GetCollider() {
  Engine::PolygonCollider2D* collider = boundary_.get();
  if (!collider) {
    collider = GetComponent<Engine::PolygonCollider2D>();
    if (!collider) {
      collider = gameObject()->AddComponent<Engine::PolygonCollider2D>();
      // Set only on a collider made here; one already on the object keeps its own setting.
      collider->SetIsTrigger(true);
    }
    boundary_ = collider;
  }
  Background* base = backgrounds.empty() ? nullptr : backgrounds[0];
  if (const std::shared_ptr<Engine::Sprite> picture = PictureOf(base)) {
    const Engine::Bounds b = picture->bounds();
    std::vector<Engine::Vector2> outline;
    // The corners go round the box from top left through bottom left, so the path does not cross
    // itself.
    for (Engine::Vector2 corner : {Engine::Vector2{b.min().x, b.max().y}, Engine::Vector2{b.min().x, b.min().y},
                                   Engine::Vector2{b.max().x, b.min().y}, Engine::Vector2{b.max().x, b.max().y}})
      outline.push_back(transform()->InverseTransformPoint(base->transform()->TransformPoint(corner)).xy());
    collider->SetPathCount(1);
    collider->SetPath(0, std::move(outline));
  }
  return collider;
}

// Matches the slots' own numbers first. The result can be null even for a valid index, if that set
// has no slot.
StickerSlot* Book::GetRelatedStickerSlot(int stickerIndex) const {
  for (const StickerSet& set : stickerSets)
    if (set.stickerSlot && set.stickerSlot->StickerIndex() == stickerIndex) return set.stickerSlot;
  // Before the level numbers the slots, the main book's list order is the index.
  if (bookData.isMainBook && stickerIndex >= 0 && stickerIndex < static_cast<int>(stickerSets.size()))
    return stickerSets[stickerIndex].stickerSlot;
  return nullptr;
}

// Does nothing for a book without a close button, such as the main book.
void Book::SetCloseButtonEnabled(bool value) {
  NestedBookCloseButton* button = closeButton_.get();
  if (!button) return;
  button->Interactable(value);
  button->gameObject()->SetActive(value);
}

}  // namespace Sticker::Items
