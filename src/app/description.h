#pragma once
// How the game describes itself to the engine: its name, its data folder, its settings file's
// first line (what every stored file starts with, so it never changes) and the portrait screen
// its art is drawn for.

#include "engine/base/app_description.h"

namespace app {

inline engine::AppDescription Description() {
  engine::AppDescription d;
  d.name = "Purrkin Wash";
  d.command = "purrkin-wash";
  d.organisation = "Vantrel";
  d.dataFolder = "PurrkinWash";
  d.settingsHeader = "purrkin-settings 1";
  d.screenWidth = 576;
  d.screenHeight = 1024;
  d.viewHalfHeight = 568;
  return d;
}

// Describes the game to the engine; main and the Game constructor call it first.
inline void DescribeGame() {
  engine::AppDescription::Describe(Description());
}

}  // namespace app
