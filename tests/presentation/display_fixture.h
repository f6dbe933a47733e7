#pragma once
// A headless engine with a main camera and a screen of a chosen size; the screen and the
// platform go back to their defaults afterwards.

#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "presentation/platform_utils.h"
#include "support/engine_fixture.h"

class DisplayTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::Set(576, 1024, 96);
    Vantrel::PlatformUtils::OverrideCurrentTarget(std::nullopt);
  }

  engine::Camera* MakeCamera(engine::Vector3 position = {}) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->transform().SetPosition(position);
    return object->AddComponent<engine::Camera>();
  }
};
