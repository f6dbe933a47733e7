#pragma once
// Registers the core services' templates with Resources: "Vantrel/AudioManager",
// "Vantrel/SceneTransitioner", "Vantrel/ScreenFader" and "Vantrel/ScreenFlash". Call once at
// start-up, before the first scene (the app and test fixtures do).

namespace Vantrel {

void RegisterCoreTemplates();

}  // namespace Vantrel
