#pragma once
#include <string>

namespace Sticker::Items {

// The animation a placed sticker may play, shared by every slot that uses it.
struct AnimatorController {
  std::string name;
};

}  // namespace Sticker::Items
