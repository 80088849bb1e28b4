#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"

// A fresh world with the recording device open; frames advance real time by `frame`.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    auto device = std::make_unique<Engine::NullAudioDevice>();
    recorder = device.get();
    Engine::Audio::Open(std::move(device));
  }
  void TearDown() override { Engine::ResetAll(); }
  void Frames(int n, float frame = 0.25f) {
    for (int i = 0; i < n; ++i) Engine::World::Get().Step(frame);
  }
  // Volumes the device was given for one channel, in order, starting with the Play.
  std::vector<float> Volumes(Engine::AudioChannel channel) const {
    std::vector<float> out;
    for (const auto& e : recorder->events())
      if (e.channel == channel && e.kind != Engine::AudioEvent::Kind::Stop) out.push_back(e.volume);
    return out;
  }

  Engine::NullAudioDevice* recorder = nullptr;
  std::shared_ptr<Engine::AudioClip> theme = Engine::AudioClip::Silent("theme", 60);
  std::shared_ptr<Engine::AudioClip> pop = Engine::AudioClip::Silent("pop", 0.5);
};
