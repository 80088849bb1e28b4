#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

class Camera;
class Material;
class SpriteRenderer;

// Render shortcuts. Each tween targets the component or material it changes (so
// TweenManager::KillTarget stops it) and is linked to its life, so a destroyed renderer,
// camera or material is never touched again. A null target gives a null handle.
TweenHandle DOColor(SpriteRenderer* renderer, Color end, float duration);
// Only the tint's alpha moves.
TweenHandle DOFade(SpriteRenderer* renderer, float alpha, float duration);
TweenHandle DOFloat(Material* material, std::string name, float end, float duration);
TweenHandle DOOrthoSize(Camera* camera, float size, float duration);

}  // namespace Engine
