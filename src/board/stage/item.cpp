/*
 * Cuts an item's object name at its first space, so a template name must not contain one; names
 * without a space stay as they are.
 */
#include "board/stage/item.h"

#include "engine/core/game_object.h"

namespace Larrow {

void Item::OnValidate() {
  const std::string& name = gameObject()->name();
  size_t space = name.find(' ');
  if (space != std::string::npos) gameObject()->SetName(name.substr(0, space));
}

}  // namespace Larrow
