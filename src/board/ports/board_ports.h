#pragma once

namespace Sticker {

class BoardEffects;
class BoardFeedback;
class CameraRig;
class CompassView;
class ContentSource;
class HudView;
class InGameWindows;
class LevelExit;
class LevelReporting;
class LivesView;
class LoseDialogs;
class ResultScreen;

// What the level in play needs from the screens and the app, handed to it by whoever builds
// the game screen. A port left null does nothing: a board built in a test without a HUD
// or camera plays on without them.
struct BoardPorts {
  HudView* hud = nullptr;
  CameraRig* camera = nullptr;
  CompassView* compass = nullptr;
  BoardFeedback* feedback = nullptr;
  BoardEffects* effects = nullptr;
  LevelExit* exit = nullptr;
  ResultScreen* result = nullptr;
  LevelReporting* reporting = nullptr;
  ContentSource* content = nullptr;
  InGameWindows* windows = nullptr;
  LivesView* lives = nullptr;
  LoseDialogs* loseDialogs = nullptr;
};

}  // namespace Sticker
