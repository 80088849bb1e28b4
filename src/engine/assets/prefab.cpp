#include "engine/assets/prefab.h"

#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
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

Vector3 ReadVector3(const Json& j, Vector3 fallback) {
  if (!j.IsArray() || j.Size() < 3) return fallback;
  return {j[0].AsFloat(), j[1].AsFloat(), j[2].AsFloat()};
}

Color ReadColor(const Json& j) {
  if (j.IsString()) {
    Color c;
    return Color::FromHex(j.AsString().c_str(), c) ? c : Color::white();
  }
  if (!j.IsArray() || j.Size() < 3) return Color::white();
  return {j[0].AsFloat(), j[1].AsFloat(), j[2].AsFloat(), j.Size() > 3 ? j[3].AsFloat() : 1.0f};
}

bool ReadPoints(const Json& path, std::vector<Vector2>& out) {
  if (!path.IsArray()) return false;
  for (const Json& p : path.Elements()) {
    if (!p.IsArray() || p.Size() < 2 || !p[0].IsNumber() || !p[1].IsNumber()) return false;
    out.push_back({p[0].AsFloat(), p[1].AsFloat()});
  }
  return true;
}

Component* BuildSpriteRenderer(GameObject* go, const Json& d, std::string* error) {
  auto* sr = go->AddComponent<SpriteRenderer>();
  if (!d.Get("sprite").IsNull()) {
    auto sprite = Prefab::LoadSprite(d.Get("sprite"), error);
    if (!sprite) return nullptr;
    sr->SetSprite(sprite);
  }
  sr->SetColor(ReadColor(d.Get("color")));
  sr->SetSortingLayerName(d.GetString("sortingLayer", "Default"));
  sr->SetSortingOrder(d.GetInt("sortingOrder"));
  sr->SetFlipX(d.GetBool("flipX"));
  sr->SetFlipY(d.GetBool("flipY"));
  return sr;
}

Component* BuildPolygonCollider(GameObject* go, const Json& d, std::string* error) {
  auto* c = go->AddComponent<PolygonCollider2D>();
  const Json& paths = d.Get("paths");
  c->SetPathCount(static_cast<int>(paths.Size()));
  for (size_t i = 0; i < paths.Size(); ++i) {
    std::vector<Vector2> points;
    if (!ReadPoints(paths[i], points)) {
      if (error) *error = "a collider path is not a list of [x, y] points";
      return nullptr;
    }
    c->SetPath(static_cast<int>(i), std::move(points));
  }
  c->SetIsTrigger(d.GetBool("isTrigger"));
  c->SetEnabled(d.GetBool("enabled", true));
  return c;
}

Component* BuildBoxCollider(GameObject* go, const Json& d, std::string*) {
  auto* c = go->AddComponent<BoxCollider2D>();
  const Json& size = d.Get("size");
  if (size.IsArray() && size.Size() >= 2) c->SetSize({size[0].AsFloat(), size[1].AsFloat()});
  c->SetIsTrigger(d.GetBool("isTrigger"));
  return c;
}

Component* BuildCircleCollider(GameObject* go, const Json& d, std::string*) {
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(d.GetFloat("radius", 0.5f));
  c->SetIsTrigger(d.GetBool("isTrigger"));
  return c;
}

Component* BuildRigidbody(GameObject* go, const Json& d, std::string*) {
  auto* b = go->AddComponent<Rigidbody2D>();
  std::string type = d.GetString("bodyType", "Kinematic");
  b->SetBodyType(type == "Static"    ? RigidbodyType2D::Static
                 : type == "Dynamic" ? RigidbodyType2D::Dynamic
                                     : RigidbodyType2D::Kinematic);
  return b;
}

using BuilderMap = std::map<std::string, Prefab::Builder, std::less<>>;

BuilderMap EngineBuilders() {
  return {
      {"Engine.SpriteRenderer", BuildSpriteRenderer},   {"Engine.PolygonCollider2D", BuildPolygonCollider},
      {"Engine.BoxCollider2D", BuildBoxCollider},       {"Engine.CircleCollider2D", BuildCircleCollider},
      {"Engine.Rigidbody2D", BuildRigidbody},
  };
}

BuilderMap& Builders() {
  static BuilderMap builders = EngineBuilders();
  return builders;
}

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
  if (depth > 64) {
    if (error) *error = "template nodes nest too deep";
    return nullptr;
  }
  GameObject* go = GameObject::Create(node.GetString("name", "Item"), parent);
  if (made) *made = go;
  // Built inactive so no component wakes before its settings are in.
  go->SetActive(false);
  Transform* t = go->transform();
  t->SetLocalPosition(ReadVector3(node.Get("position"), {}));
  const Json& r = node.Get("rotation");
  if (r.IsArray() && r.Size() == 4) t->SetLocalRotation({r[0].AsFloat(), r[1].AsFloat(), r[2].AsFloat(), r[3].AsFloat()});
  t->SetLocalScale(ReadVector3(node.Get("scale"), {1, 1, 1}));
  go->SetTag(node.GetString("tag", "Untagged"));
  go->SetLayer(node.GetInt("layer"));
  for (const Json& c : node.Get("components").Elements()) {
    std::string type = c.GetString("type");
    Component* made = nullptr;
    auto& builders = Builders();
    if (auto it = builders.find(type); it != builders.end()) {
      made = it->second(go, c, error);
      if (!made) {
        if (error) *error = "'" + type + "' on '" + go->name() + "': " + *error;
        return nullptr;
      }
    } else if (ComponentRegistry::Get().Has(type)) {
      made = go->AddComponent(type);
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
  for (const Json& child : node.Get("children").Elements())
    if (!BuildNode(child, t, links, depth + 1, error)) return nullptr;
  return go;
}

void SetActiveTree(GameObject* go, const Json& node) {
  const auto& kids = node.Get("children").Elements();
  Transform* t = go->transform();
  for (size_t i = 0; i < kids.size() && i < static_cast<size_t>(t->childCount()); ++i)
    SetActiveTree(t->GetChild(static_cast<int>(i))->gameObject(), kids[i]);
  go->SetActive(node.GetBool("active", true));
}

}  // namespace

void Prefab::RegisterType(const std::string& typeName, Builder builder) { Builders()[typeName] = std::move(builder); }

void Prefab::ResetTypes() { Builders() = EngineBuilders(); }

bool Prefab::IsRegistered(std::string_view typeName) {
  return Builders().count(std::string(typeName)) > 0 || ComponentRegistry::Get().Has(typeName);
}

GameObject* Prefab::Instantiate(const Json& templateJson, Transform* parent, std::string* error) {
  const Json& root = templateJson.Contains("root") ? templateJson.Get("root") : templateJson;
  std::vector<Pending> links;
  std::string why;
  GameObject* built = nullptr;
  GameObject* go = BuildNode(root, parent, links, 0, &why, &built);
  if (go) {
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

std::shared_ptr<Sprite> Prefab::LoadSprite(const Json& ref, std::string* error) {
  std::string path = ref.GetString("texture");
  auto texture = path.empty() ? nullptr : Resources::LoadTexture(path);
  if (!texture) {
    if (error) *error = "missing sprite texture '" + path + "'";
    return nullptr;
  }
  const Json& pivot = ref.Get("pivot");
  Vector2 pv = pivot.IsArray() && pivot.Size() >= 2 ? Vector2{pivot[0].AsFloat(), pivot[1].AsFloat()}
                                                     : Vector2{0.5f, 0.5f};
  SpriteBorder border;
  const Json& b = ref.Get("border");
  if (b.IsArray() && b.Size() == 4) border = {b[0].AsFloat(), b[1].AsFloat(), b[2].AsFloat(), b[3].AsFloat()};
  Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Sprite::Create(texture, rect, pv, ref.GetFloat("ppu", 100), border);
}

}  // namespace Engine
