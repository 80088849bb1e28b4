/*
 * Builds a tree of game objects from a JSON template in three passes. BuildNode first creates the
 * objects, all inactive, and adds and configures their components; then each configurable
 * component is linked against the finished tree; last, SetActiveTree applies the "active"
 * settings. A failure in the first two passes destroys what was built and returns the reason.
 * Component types are looked up in a shared table of builders, which RegisterType extends, and
 * then in ComponentRegistry. Many unusable settings fall back to a default, while an unknown type
 * or a missing texture fails the whole template.
 */
#include "engine/assets/prefab.h"

#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/json/content_warnings.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

std::map<std::string, Prefab::Builder, std::less<>>& Builders();

// AsFloats gives an empty list when it cannot supply the numbers, so the fallback is used whole
// and never mixed with values from the template.
Vector3 ReadVector3(const JsonReader& j, Vector3 fallback) {
  const std::vector<float> v = j.AsFloats(3);
  return v.empty() ? fallback : Vector3{v[0], v[1], v[2]};
}

// Accepts a hex string or a list of three or four numbers. [1, 0, 0] is opaque red and [1, 0, 0,
// 0.5] the same at half alpha; anything unreadable, or no colour at all, becomes white.
Color ReadColor(const JsonReader& j) {
  if (j.json().IsString()) {
    Color c;
    if (Color::FromHex(std::string(j.json().AsString()).c_str(), c)) return c;
    j.Warn("\"" + j.json().AsString() + "\" is not a colour");
    return Color::white();
  }
  const std::vector<float> rgb = j.AsFloats(3);
  if (rgb.empty()) return Color::white();
  return {rgb[0], rgb[1], rgb[2], j.json().Size() > 3 ? j.json()[3].AsFloat() : 1.0f};
}

// One malformed point refuses the whole path, and `out` then still holds the points before it.
// Numbers after the second in a point are ignored.
bool ReadPoints(const Json& path, std::vector<Vector2>& out) {
  if (!path.IsArray()) return false;
  for (const Json& p : path.Elements()) {
    if (!p.IsArray() || p.Size() < 2 || !p[0].IsNumber() || !p[1].IsNumber()) return false;
    out.push_back({p[0].AsFloat(), p[1].AsFloat()});
  }
  return true;
}

Component* BuildSpriteRenderer(GameObject* go, const Json& d, std::string* error) {
  const JsonReader r(d);
  // The list has to name every key a component may carry, including "type", which BuildNode reads.
  // A setting added below belongs here too.
  r.KnownKeys({"type", "sprite", "color", "sortingLayer", "sortingOrder", "flipX", "flipY"});
  auto* sr = go->AddComponent<SpriteRenderer>();
  // Leaving the sprite out is allowed and gives a renderer without one, but a sprite that is named
  // and cannot be loaded fails the template.
  if (!d.Get("sprite").IsNull()) {
    auto sprite = Prefab::LoadSprite(r["sprite"], error);
    if (!sprite) return nullptr;
    sr->SetSprite(sprite);
  }
  sr->SetColor(ReadColor(r["color"]));
  sr->SetSortingLayerName(r["sortingLayer"].AsString("Default"));
  sr->SetSortingOrder(r["sortingOrder"].AsInt());
  sr->SetFlipX(r["flipX"].AsBool());
  sr->SetFlipY(r["flipY"].AsBool());
  return sr;
}

Component* BuildPolygonCollider(GameObject* go, const Json& d, std::string* error) {
  const JsonReader r(d);
  r.KnownKeys({"type", "paths", "isTrigger", "enabled"});
  auto* c = go->AddComponent<PolygonCollider2D>();
  r["paths"].ExpectArray();
  const Json& paths = d.Get("paths");
  // The count is set first because SetPath below fills the slots by index.
  c->SetPathCount(static_cast<int>(paths.Size()));
  for (size_t i = 0; i < paths.Size(); ++i) {
    std::vector<Vector2> points;
    if (!ReadPoints(paths[i], points)) {
      if (error) *error = "a collider path is not a list of [x, y] points";
      return nullptr;
    }
    c->SetPath(static_cast<int>(i), std::move(points));
  }
  c->SetIsTrigger(r["isTrigger"].AsBool());
  c->SetEnabled(r["enabled"].AsBool(true));
  return c;
}

Component* BuildBoxCollider(GameObject* go, const Json& d, std::string*) {
  const JsonReader r(d);
  r.KnownKeys({"type", "size", "isTrigger"});
  auto* c = go->AddComponent<BoxCollider2D>();
  // Without a usable size the collider keeps the one it was created with.
  if (const std::vector<float> size = r["size"].AsFloats(2); !size.empty()) c->SetSize({size[0], size[1]});
  c->SetIsTrigger(r["isTrigger"].AsBool());
  return c;
}

Component* BuildCircleCollider(GameObject* go, const Json& d, std::string*) {
  const JsonReader r(d);
  r.KnownKeys({"type", "radius", "isTrigger"});
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(r["radius"].AsFloat(0.5f));
  c->SetIsTrigger(r["isTrigger"].AsBool());
  return c;
}

Component* BuildRigidbody(GameObject* go, const Json& d, std::string*) {
  const JsonReader r(d);
  r.KnownKeys({"type", "bodyType"});
  auto* b = go->AddComponent<Rigidbody2D>();
  std::string type = r["bodyType"].AsString("Kinematic");
  // The comparison is exact and case-sensitive, so "static" or any other unknown text gives
  // Kinematic.
  b->SetBodyType(type == "Static"    ? RigidbodyType2D::Static
                 : type == "Dynamic" ? RigidbodyType2D::Dynamic
                                     : RigidbodyType2D::Kinematic);
  return b;
}

using BuilderMap = std::map<std::string, Prefab::Builder, std::less<>>;

// Returns a fresh map on each call, which lets ResetTypes() drop everything registered since.
BuilderMap EngineBuilders() {
  return {
      {"Engine.SpriteRenderer", BuildSpriteRenderer},   {"Engine.PolygonCollider2D", BuildPolygonCollider},
      {"Engine.BoxCollider2D", BuildBoxCollider},       {"Engine.CircleCollider2D", BuildCircleCollider},
      {"Engine.Rigidbody2D", BuildRigidbody},
  };
}

BuilderMap& Builders() {
  // Created on first use, so a type can be registered even while other static objects are still
  // being initialised.
  static BuilderMap builders = EngineBuilders();
  return builders;
}

// A configured component waiting for its Link call. The pointer is not owned and is used only
// within one Instantiate call.
struct Pending {
  ITemplateConfigurable* configurable;
};

// `made` receives the object as soon as it exists, so a failure can take the tree away.
GameObject* BuildNode(const Json& node, Transform* parent, std::vector<Pending>& links, int depth,
                      std::string* error, GameObject** made = nullptr) {
  if (!node.IsObject()) {
    if (error) *error = "a template node is not a JSON object";
    return nullptr;
  }
  // Limits the recursion on template data. The root is depth 0, so depth 64 still builds and 65 is
  // refused.
  if (depth > 64) {
    if (error) *error = "template nodes nest too deep";
    return nullptr;
  }
  const JsonReader r(node);
  r.KnownKeys({"name", "active", "position", "rotation", "scale", "tag", "layer", "components", "children"});
  GameObject* go = GameObject::Create(r["name"].AsString("Item"), parent);
  if (made) *made = go;
  // Built inactive so no component wakes before its settings are in; "active" is checked
  // here and applied by SetActiveTree once the whole tree is built.
  go->SetActive(false);
  (void)r["active"].AsBool(true);
  Transform* t = go->transform();
  t->SetLocalPosition(ReadVector3(r["position"], {}));
  const JsonReader rotation = r["rotation"];
  // The length is checked separately because AsFloats accepts longer lists, as the optional fourth
  // number of a colour shows. A list of the wrong length is reported and the object keeps its
  // initial rotation.
  if (rotation.json().IsArray() && rotation.json().Size() != 4) {
    rotation.WrongType("a list of 4 numbers");
  } else if (const std::vector<float> q = rotation.AsFloats(4); !q.empty()) {
    t->SetLocalRotation({q[0], q[1], q[2], q[3]});
  }
  t->SetLocalScale(ReadVector3(r["scale"], {1, 1, 1}));
  go->SetTag(r["tag"].AsString("Untagged"));
  go->SetLayer(r["layer"].AsInt());
  const std::vector<JsonReader> components = r["components"].Elements();
  for (size_t i = 0; i < components.size(); ++i) {
    const Json& c = components[i].json();
    // Adds the position, such as components[1], to warnings reported during this turn of the loop.
    ContentWarnings::Scope place({}, "components[" + std::to_string(i) + "]");
    std::string type = components[i]["type"].AsString();
    Component* made = nullptr;
    auto& builders = Builders();
    // The builder table is asked first, so a registered builder wins over a ComponentRegistry type
    // of the same name.
    if (auto it = builders.find(type); it != builders.end()) {
      made = it->second(go, c, error);
      if (!made) {
        // Adds the type and object name in front of the builder's own reason. The text is read
        // through `error`, so a caller of BuildNode must pass a real string, as Instantiate does.
        if (error) *error = "'" + type + "' on '" + go->name() + "': " + *error;
        return nullptr;
      }
    } else if (ComponentRegistry::Get().Has(type)) {
      made = go->AddComponent(type);
      // A registry component that is not configurable is added without being given its JSON. The
      // others join `links` only once Configure has succeeded.
      if (auto* configurable = dynamic_cast<ITemplateConfigurable*>(made)) {
        std::string why;
        if (!configurable->Configure(c, &why)) {
          if (error) *error = "'" + type + "' on '" + go->name() + "': " + why;
          return nullptr;
        }
        links.push_back({configurable});
      }
    } else {
      if (error) *error = "unknown component type '" + type + "' on '" + go->name() + "'";
      return nullptr;
    }
  }
  const std::vector<JsonReader> children = r["children"].Elements();
  for (size_t i = 0; i < children.size(); ++i) {
    ContentWarnings::Scope place({}, "children[" + std::to_string(i) + "]");
    // A child is not reported through `made`: it hangs below the root, so destroying the root
    // removes it as well.
    if (!BuildNode(children[i].json(), t, links, depth + 1, error)) return nullptr;
  }
  return go;
}

// Pairs the nth child object with the nth JSON child, which works because BuildNode creates
// children in list order. Code that links components must therefore not insert or reorder
// children. Children are set before their parent, so a subtree is complete when its top is
// switched on.
void SetActiveTree(GameObject* go, const Json& node) {
  const auto& kids = node.Get("children").Elements();
  Transform* t = go->transform();
  for (size_t i = 0; i < kids.size() && i < static_cast<size_t>(t->childCount()); ++i)
    SetActiveTree(t->GetChild(static_cast<int>(i))->gameObject(), kids[i]);
  go->SetActive(node.GetBool("active", true));
}

}  // namespace

// An existing entry of the same name is replaced, an engine one included, until ResetTypes()
// restores it.
void Prefab::RegisterType(const std::string& typeName, Builder builder) { Builders()[typeName] = std::move(builder); }

void Prefab::ResetTypes() { Builders() = EngineBuilders(); }

bool Prefab::IsRegistered(std::string_view typeName) {
  return Builders().count(std::string(typeName)) > 0 || ComponentRegistry::Get().Has(typeName);
}

GameObject* Prefab::Instantiate(const Json& templateJson, Transform* parent, std::string* error) {
  // The template may be the root node itself or an object that carries it under "root".
  const Json& root = templateJson.Contains("root") ? templateJson.Get("root") : templateJson;
  std::vector<Pending> links;
  std::string why;
  // Kept apart from the return value, which is null on failure, so that a partly built tree can
  // still be destroyed.
  GameObject* built = nullptr;
  GameObject* go = BuildNode(root, parent, links, 0, &why, &built);
  if (go) {
    // Linking waits until every node exists, so a component can find objects built after it. It
    // goes in build order, a node's own components before its children's, and stops at the first
    // failure.
    for (const Pending& p : links)
      if (!p.configurable->Link(go, &why)) {
        go = nullptr;
        break;
      }
  }
  if (!go) {
    if (error) *error = why;
    Destroy(built);
    return nullptr;
  }
  SetActiveTree(go, root);
  return go;
}

std::shared_ptr<Sprite> Prefab::LoadSprite(const JsonReader& ref, std::string* error) {
  ref.KnownKeys({"texture", "pivot", "ppu", "border"});
  std::string path = ref["texture"].AsString();
  // An empty path is not passed to the loader and ends in the same error as a texture that cannot
  // be found.
  auto texture = path.empty() ? nullptr : Resources::LoadTexture(path);
  if (!texture) {
    if (error) *error = "missing sprite texture '" + path + "'";
    return nullptr;
  }
  const std::vector<float> pivot = ref["pivot"].AsFloats(2);
  // The default pivot is the middle of the sprite.
  Vector2 pv = pivot.empty() ? Vector2{0.5f, 0.5f} : Vector2{pivot[0], pivot[1]};
  SpriteBorder border;
  const JsonReader b = ref["border"];
  if (b.json().IsArray() && b.json().Size() != 4) {
    b.WrongType("a list of 4 numbers");
  } else if (const std::vector<float> lbrt = b.AsFloats(4); !lbrt.empty()) {
    border = {lbrt[0], lbrt[1], lbrt[2], lbrt[3]};
  }
  // The sprite covers the whole texture: one of 256 by 128 pixels gives a rectangle from 0, 0 with
  // that size.
  Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Sprite::Create(texture, rect, pv, ref["ppu"].AsFloat(100), border);
}

}  // namespace Engine
