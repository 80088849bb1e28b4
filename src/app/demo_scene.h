#pragma once

namespace App {

// The engine's show-and-tell scene, shown until the game's own scenes take over: a few
// sprites, a tween, a text and a button named "DemoButton" that counts its presses.
void RegisterDemoScene();
inline constexpr const char* kDemoScene = "Demo";

}  // namespace App
