/*
 * Gives the music tests an audio system that needs no sound hardware. Tests place the play
 * position by hand, in samples.
 */
#pragma once
// A headless engine with a null audio device at 10 kHz, and clips of silence to play.

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_voice.h"
#include "support/engine_fixture.h"

class MusicTest : public EngineTest {
 protected:
  static constexpr int kRate = 10000;

  void SetUp() override {
    engine::AudioSystem::Install(std::make_shared<engine::NullAudioDevice>(kRate));
  }
  // The scene is torn down first, while the audio system its voices use still exists.
  void TearDown() override {
    EngineTest::TearDown();
    engine::AudioSystem::Shutdown();
  }

  static engine::AudioClipPtr Clip(float seconds, const char* name = "loop") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->frequency = kRate;
    // Length follows from the rate: 2 seconds are 20,000 zero samples.
    clip->samples.assign(size_t(seconds * kRate), 0.0f);
    return clip;
  }

  engine::AudioVoice* MakeVoice(const char* name, engine::AudioClipPtr clip) {
    auto* voice = engine::GameObject::Create(name)->AddComponent<engine::AudioVoice>();
    voice->SetClip(std::move(clip));
    return voice;
  }
};
