#pragma once
// Makes the sound bank loadable by path: every clip goes into Resources as an AudioClip under
// its path, so Resources::Load<AudioClip>("Sfx/cat3") and LoadAll<AudioClip>("Sfx") find it.

namespace content {

void RegisterSoundBank();

}  // namespace content
