/*
 * Finds the sprite for an icon name in a fixed order, so a built-in name wins over a content
 * texture of the same path.
 */
#include "playscreen/rewards/reward_icons.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "playscreen/hud/hud_sprites.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker {

std::shared_ptr<Engine::Sprite> RewardIcons::ForName(const std::string& name, int pixels) {
  if (name == "hint") return UI::PowerupSprites::BulbIcon(pixels);
  if (name == "compass") return UI::PowerupSprites::CompassIcon(pixels);
  if (name == "key") return UI::HudSprites::KeyIcon(pixels);
  if (name.empty() || !Engine::Resources::Exists(name)) return UI::TraySprites::StarIcon(pixels);
  auto texture = Engine::Resources::LoadTexture(name);
  // A texture that exists but fails to load also gives the star. `pixels` sizes only the drawn
  // icons, not a content texture.
  return texture ? Engine::Sprite::Create(std::move(texture)) : UI::TraySprites::StarIcon(pixels);
}

}  // namespace Sticker
