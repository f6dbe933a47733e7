#pragma once
// A fresh headless engine for each test: a new World, clocks at zero, 60 frames a second.

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Torn down before the test's own members, which components may still write to as they go.
  std::unique_ptr<engine::App> _app = std::make_unique<engine::App>();
  engine::App& app = *_app;

  void TearDown() override { _app.reset(); }

  void Frames(int n) { app.RunFrames(n, kFrame); }
};
