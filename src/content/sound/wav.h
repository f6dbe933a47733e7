#pragma once
// 16-bit PCM WAV files, for listening to the synthesised sounds outside the game.

#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace content {

// Writes the clip (clamped to full scale). False, with an error logged, if the file cannot be
// written.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip);

// Writes every clip of the sound bank under dir as <path>.wav ("dir/Sfx/cat3.wav"), creating
// folders as needed. Returns the number of files written; logs each failure.
int ExportSounds(const std::filesystem::path& dir);

}  // namespace content
