#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "engine/json/json_reader.h"

namespace Engine {

class Component;
class GameObject;
class Sprite;
class Transform;

// A component that takes its settings from a template's JSON. Fields naming other objects
// of the same template are resolved after the whole tree exists, in Link().
class ITemplateConfigurable {
 public:
  virtual ~ITemplateConfigurable() = default;
  virtual bool Configure(const Json& data, std::string* error) = 0;
  // `root` is the template's root object: paths in the data are relative to it.
  virtual bool Link(GameObject* root, std::string* error) {
    (void)root;
    (void)error;
    return true;
  }
};

// Builds objects from item templates: a node tree of {name, active, position, rotation,
// scale, tag, layer, components: [{type, ...}], children: [...]} as the book compiler
// writes it. Engine types are built in; the game registers its own by full type name.
// Unknown keys and values of the wrong type are content warnings (each value then keeps its
// default); a builder or a Configure sees its component's place as the open
// ContentWarnings scope, so a JsonReader it makes names the key path.
class Prefab {
 public:
  using Builder = std::function<Component*(GameObject* target, const Json& data, std::string* error)>;
  static void RegisterType(const std::string& typeName, Builder builder);
  static bool IsRegistered(std::string_view typeName);
  // Back to the engine's own types: whatever was registered on top, or over them, is gone.
  static void ResetTypes();

  // Null (with the reason) when the template is malformed or names an unknown type; nothing
  // half-built is left behind.
  static GameObject* Instantiate(const Json& templateJson, Transform* parent, std::string* error);
  // A sprite reference {texture, pivot, ppu, border?} from the content folder, cached. Other
  // keys and values of the wrong type are content warnings; such a value keeps its default.
  static std::shared_ptr<Sprite> LoadSprite(const JsonReader& ref, std::string* error);
  static std::shared_ptr<Sprite> LoadSprite(const Json& ref, std::string* error) {
    return LoadSprite(JsonReader(ref), error);
  }
};

}  // namespace Engine
