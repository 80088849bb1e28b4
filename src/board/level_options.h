#pragma once
#include <string>

#include "board/model/snap_mode.h"
#include "board/stage/serializable_item.h"
#include "engine/core/component.h"

namespace Sticker {

// A level's own play settings, carried by its main book's stage entry: how drops snap and
// whether the stickers are peeled off instead of put on.
class LevelOptions : public Engine::Component, public Larrow::ISerializableItem {
 public:
  // The full type name stage files and templates use.
  static constexpr const char* TypeName = "Sticker.Items.LevelOptions";
  static void Register();

  bool Deserialize(const std::string& data, std::string* error) override;
  std::string Serialize() const override;

  SnapMode snapMode = SnapMode::Collision;
  bool reverse = false;
};

}  // namespace Sticker
