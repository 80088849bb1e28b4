/*
 * Builds sprites and converts between their pixel rect, their local units and texture coordinates.
 * Both Create overloads end in the first one, which is where the density is validated. A null
 * texture is accepted, and UV then divides by 1.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // A zero or negative density would put the sprite at infinity.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  sprite->border_ = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  Rect rect = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
  return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  // A pivot of (0, 0) on a 2 by 1 sprite puts the centre at (1, 0.5).
  Vector3 centre{(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0};
  return Bounds(centre, Vector3{s.x, s.y, 0});
}

Vector2 Sprite::UV(float px, float py) const {
  float tw = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
  float th = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
  // The y axis flips here: for a rect at y 10, 20 high, in a 100 high texture, py 0 gives 0.3 and
  // py 20 gives 0.1.
  return {(rect_.x + px) / tw, (rect_.y + rect_.height - py) / th};
}

}  // namespace Engine
