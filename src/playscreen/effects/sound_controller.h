#pragma once
#include <memory>
#include <string>

#include "engine/core/scene_singleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Sticker {

// The scene's bank of the game's sounds. Most play through the audio player's effects
// channel; the finishing jingles play on a channel of the controller's own, so they can be
// stopped without cutting anything else.
class SoundController : public Engine::SceneSingleton<SoundController> {
 public:
  std::shared_ptr<Engine::AudioClip> bgm;
  std::shared_ptr<Engine::AudioClip> pickup;
  std::shared_ptr<Engine::AudioClip> correct;
  std::shared_ptr<Engine::AudioClip> wrong;
  std::shared_ptr<Engine::AudioClip> complete;
  std::shared_ptr<Engine::AudioClip> complete2x;
  std::shared_ptr<Engine::AudioClip> resultConfetti;
  std::shared_ptr<Engine::AudioClip> openChest;
  float completeVolume = 0.6f;
  // Whether the scene's music starts with it (the app's toggleBGM switch).
  bool toggleBGM = true;

  // Fills every clip from the content's Sounds folder, the music from `bgmName` there.
  void LoadClips(const std::string& bgmName);

  void PlayPickupSFX();
  void PlayWrongSFX();
  void PlayCorrectSFX();
  void PlayCompleteSFX();
  void PlayComplete2xSFX();
  void PlayResultConfettiSFX();
  void PlayOpenChestSFX();
  void StopCompleteSFX();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlayOnOwnChannel(const std::shared_ptr<Engine::AudioClip>& clip, const char* name);

  Engine::AudioSource* audioSource_ = nullptr;
};

}  // namespace Sticker
