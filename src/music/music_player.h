#pragma once
// Starts a menu scene's music on the sound manager's music voice before the scene's first
// frame. A tune that is already playing there (carried over from the previous menu) goes on
// undisturbed; any other starts from the beginning at volume 1.
//
//   auto* player = object->AddComponent<Vantrel::MusicPlayer>();
//   player->SetClip(engine::Resources::Load<engine::AudioClip>("Music/Menu"));

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Vantrel {

class MusicPlayer : public engine::Component {
 public:
  // Scene data.
  void SetClip(engine::AudioClipPtr clip) { _clip = std::move(clip); }
  const engine::AudioClipPtr& Clip() const { return _clip; }
  void SetLooping(bool looping) { _looping = looping; }
  bool Looping() const { return _looping; }

 protected:
  void OnStart() override;

 private:
  engine::AudioClipPtr _clip;
  bool _looping = true;
};

}  // namespace Vantrel
