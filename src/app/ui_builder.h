#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {
class GameObject;
class Sprite;
class Texture;
}  // namespace Engine

namespace App {

// Small helpers for building screens in code.

// A screen-space canvas scaled from a 1080 x 1920 reference, matching the screen's width.
Engine::GameObject* MakeOverlayCanvas(const std::string& name, int sortingOrder);
// A white rounded rectangle sprite (9-sliced) that tints to any colour.
std::shared_ptr<Engine::Sprite> RoundedRectSprite(int radius);
// A filled disc with a soft dark outline.
std::shared_ptr<Engine::Sprite> DiscSprite(int diameter, Engine::Color fill, float pixelsPerUnit = 100);

}  // namespace App
