#include "gameplay/purrkin.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/purrkin_ragdoll.h"
#include "play_scene_fixture.h"

using purrkin::Purrkin;

class PurrkinTest : public PlaySceneTest {
 protected:
  Purrkin* Spawn(float dirt) {
    gc->Waves().SpawnPurrkin(dirt);
    Frames(1);
    return gc->Load().Purrkins().back();
  }
  // Moves the purrkin's root by `distance` in one physics step's worth of bookkeeping.
  void Travel(Purrkin* p, float distance) {
    engine::Vector3 at = p->transform().Position();
    p->_prevPosition = at;
    p->transform().SetPosition(engine::Vector3(at.x + distance, at.y, at.z));
  }
};

TEST_F(PurrkinTest, MovementCleansOnlyAfterLanding) {
  Purrkin* p = Spawn(1);
  ASSERT_TRUE(p->LidEntry()->Active);
  float before = p->DistanceTravelled;
  Frames(10);  // falling in
  EXPECT_EQ(p->DistanceTravelled, before);
  p->LidEntry()->Active = false;
  p->DistanceTravelled = 0;
  Frames(10);
  EXPECT_GT(p->DistanceTravelled, 0);
}

TEST_F(PurrkinTest, StinkyPurrkinCleansAtATenth) {
  struct Case {
    float dirt, factor;
  };
  for (Case c : {Case{2, 0.1f}, Case{1, 1}, Case{0.75f, 1}}) {
    SCOPED_TRACE(c.dirt);
    Purrkin* p = Spawn(c.dirt);
    p->LidEntry()->Active = false;
    p->Body()->SetSimulated(false);
    // Inside the bowl, where the washer limit leaves it alone.
    engine::Vector2 centre = gc->WasherCenter();
    p->transform().SetPosition(engine::Vector3(centre.x, centre.y, p->transform().Position().z));
    p->_prevPosition = p->transform().Position();
    engine::Vector3 at = p->transform().Position();
    p->transform().SetPosition(engine::Vector3(at.x + 10, at.y, at.z));
    float before = p->DistanceTravelled;
    app.Frame(engine::Time::FixedDeltaTime());  // exactly one physics step
    EXPECT_NEAR(p->DistanceTravelled - before, 10 * c.factor, 0.5f);
  }
}

TEST_F(PurrkinTest, CleanPurrkinMovesInFrontAndShowsItsState) {
  Purrkin* p = Spawn(1);
  p->LidEntry()->Active = false;
  float z = p->transform().Position().z;
  p->DistanceTravelled = gc->PurrkinCleanDistance;
  Frames(1);
  EXPECT_LE(p->Dirt(), 0);
  EXPECT_FLOAT_EQ(p->transform().Position().z, z - 100);
  EXPECT_TRUE(p->SparkleParticles->IsPlaying());
  for (engine::SpriteRenderer* r : p->_dirtRenderers) EXPECT_FALSE(r->Enabled());
  for (engine::SpriteRenderer* r : p->_nonDirtRenderers)
    EXPECT_EQ(r->Values().GetFloat("_DoHighlight"), 1);
}

TEST_F(PurrkinTest, StinkyPurrkinShowsOverlaysAndStink) {
  Purrkin* p = Spawn(2);
  Frames(1);
  EXPECT_TRUE(p->StinkParticles->IsPlaying());
  ASSERT_FALSE(p->_dirtRenderers.empty());
  for (engine::SpriteRenderer* r : p->_dirtRenderers) {
    EXPECT_TRUE(r->Enabled());
    EXPECT_FLOAT_EQ(r->Values().GetFloat("_Dirt"), 1);
  }
}

TEST_F(PurrkinTest, HighlightOffWhileTheLineIsFull) {
  Purrkin* clean = Spawn(0.75f);
  clean->DistanceTravelled = gc->PurrkinCleanDistance;
  for (int i = 0; i < gc->Hanger->slotCount; ++i) {
    Purrkin* other = Spawn(1);
    ASSERT_TRUE(other->HangPurrkin());
  }
  Frames(1);
  for (engine::SpriteRenderer* r : clean->_nonDirtRenderers)
    EXPECT_EQ(r->Values().GetFloat("_DoHighlight"), 0);
}

TEST_F(PurrkinTest, LimbCollidersSwitchOffAboveTenPurrkins) {
  int limb = engine::Layers::NameToLayer("Limb");
  int colliding = engine::Layers::NameToLayer("CollidingLimb");
  for (int i = 0; i < 10; ++i) Spawn(1);
  Purrkin* first = gc->Load().Purrkins().front();
  auto* ragdoll = first->gameObject().Get<purrkin::PurrkinRagdoll>();
  ASSERT_FALSE(ragdoll->_joints.empty());
  EXPECT_EQ(ragdoll->_joints[0]->gameObject().Layer(), colliding);
  // A purrkin's own limbs never collide with each other.
  auto limbCollider = [&](size_t i) {
    return ragdoll->_joints[i]->gameObject().Get<engine::Collider2D>();
  };
  for (size_t i = 0; i < ragdoll->_joints.size(); ++i)
    for (size_t k = i + 1; k < ragdoll->_joints.size(); ++k)
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(limbCollider(i), limbCollider(k)));
  Spawn(1);
  for (engine::HingeJoint* j : ragdoll->_joints) {
    EXPECT_EQ(j->gameObject().Layer(), limb);
    EXPECT_FALSE(j->gameObject().Get<engine::Collider2D>()->Enabled());
  }
  ASSERT_TRUE(gc->Load().Purrkins().back()->HangPurrkin());
  Frames(1);
  EXPECT_EQ(ragdoll->_joints[0]->gameObject().Layer(), colliding);
}

TEST_F(PurrkinTest, FallingPurrkinLandsOnTheBottomMarker) {
  Purrkin* p = Spawn(1);
  for (int i = 0; i < 180 && p->LidEntry()->Active; ++i) Frames(1);
  EXPECT_FALSE(p->LidEntry()->Active);
  EXPECT_EQ(gc->Load().ActivePurrkinCount(), 1);
}

// A press on a purrkin that the full line cannot take stirs; when a second finger then hangs
// that purrkin, the first finger's release can no longer reach it, yet the stir must still end.
TEST_F(PurrkinTest, StirStartedOnAPurrkinEndsWhenThatPurrkinIsHung) {
  Load(10);  // past the last wave: only this test's purrkins are in play
  std::vector<purrkin::HangingPurrkin*> hung;
  for (int i = 0; i < gc->Hanger->slotCount; ++i) {
    ASSERT_TRUE(Spawn(1)->HangPurrkin());
    hung.push_back(gc->Hanger->Purrkins.back().Get());
  }
  Purrkin* p = Spawn(0.75f);
  for (int i = 0; i < 180 && p->LidEntry()->Active; ++i) Frames(1);
  // Settled at the bottom of the bowl, and the banner no longer holds presses back.
  while (engine::Time::GameTime() < kBannerSeconds + 0.5f) Frames(1);
  p->DistanceTravelled = gc->PurrkinCleanDistance;
  Frames(1);  // clean: in front of the scrubber's touch surface
  auto send = [&](engine::PointerInput::Type type, int id) {
    engine::Vector2 at = p->transform().Position().xy();
    engine::Input::QueuePointer({type, id, engine::Camera::Main()->WorldToScreen(at)});
    Frames(1);
  };
  send(engine::PointerInput::Type::Down, 0);
  ASSERT_TRUE(gc->Scrubber->Stirring());
  ASSERT_EQ(gc->Load().Purrkins().back(), p);
  // Collect one so that the line has room again, then the second finger hangs the purrkin.
  hung[0]->StartTime -= gc->PurrkinDryTime;
  hung[0]->DoBasket();
  Seconds(0.6f);
  send(engine::PointerInput::Type::Down, 1);
  ASSERT_FALSE(p->gameObject().ActiveSelf());
  send(engine::PointerInput::Type::Up, 1);
  send(engine::PointerInput::Type::Up, 0);
  EXPECT_FALSE(gc->Scrubber->Stirring());
  EXPECT_TRUE(gc->Scrubber->_downPointerIds.empty());
}

// A purrkin dropping in above the bowl is outside the scrubber's touch surface, so the finger
// reaches the purrkin itself: a dirty one must stir there, never go on the line.
TEST_F(PurrkinTest, PressOnADirtyPurrkinNeverHangsIt) {
  Load(10);  // past the last wave: only this test's purrkins are in play
  while (engine::Time::GameTime() < kBannerSeconds + 0.5f) Frames(1);
  struct Case {
    const char* where;
    int framesAfterSpawn;
  };
  for (Case c : {Case{"in the drop zone", 0}, Case{"in the washer", 120}}) {
    SCOPED_TRACE(c.where);
    Purrkin* p = Spawn(1);
    Frames(c.framesAfterSpawn);
    ASSERT_GT(p->Dirt(), 0);
    engine::Vector2 at = p->transform().Position().xy();
    engine::Input::QueuePointer(
        {engine::PointerInput::Type::Down, 0, engine::Camera::Main()->WorldToScreen(at)});
    Frames(1);
    EXPECT_TRUE(p->gameObject().ActiveSelf());
    EXPECT_TRUE(gc->Hanger->Purrkins.empty());
    EXPECT_TRUE(gc->Scrubber->Stirring());
    engine::Input::QueuePointer({engine::PointerInput::Type::Up, 0, {}});
    Frames(1);
  }
}

// A purrkin taken from the pool a second time starts as a fresh one does: dirty again, falling
// in on triggers, at the spawn point, and with its limbs in the pose they were made in. Its
// hinges take their rest angle from that pose when they are made again, so a limb hung while
// bent would otherwise give its joint a new range on every reuse.
TEST_F(PurrkinTest, PurrkinFromThePoolAgainStartsAsAFreshOne) {
  Load(10);  // past the last wave: only this test's purrkins are in play
  struct LimbPose {
    engine::Vector3 position;
    float rotation;
  };
  auto limbs = [](Purrkin* p) { return p->gameObject().Get<purrkin::PurrkinRagdoll>()->_joints; };
  auto poseOf = [&](Purrkin* p) {
    std::vector<LimbPose> pose;
    for (engine::HingeJoint* j : limbs(p))
      pose.push_back({j->transform().LocalPosition(), j->transform().LocalRotation()});
    return pose;
  };
  // Takes this very purrkin out of the pool.
  auto respawn = [&](Purrkin* p) {
    std::vector<Purrkin*> others;
    for (Purrkin* q : gc->Load().Pool())
      if (q != p) others.push_back(q);
    gc->Load().SetPool({p});
    gc->Waves().SpawnPurrkin(1);
    gc->Load().SetPool(others);
    EXPECT_EQ(gc->Load().Purrkins().back(), p);
  };
  gc->Waves().SpawnPurrkin(1);
  Purrkin* p = gc->Load().Purrkins().back();
  const engine::Vector3 spawnedAt = p->transform().Position();
  Frames(1);
  const std::vector<LimbPose> fresh = poseOf(p);
  for (int i = 0; i < 180 && p->LidEntry()->Active; ++i) Frames(1);
  ASSERT_FALSE(p->LidEntry()->Active);
  // Tumbled about in the wash: every limb bent hard against its hinge, the body turned over.
  for (engine::HingeJoint* j : limbs(p)) j->transform().SetLocalRotation(40);
  p->transform().SetRotation(150);
  Frames(2);
  p->DistanceTravelled = p->DirtLevels * gc->PurrkinCleanDistance;
  ASSERT_TRUE(p->HangPurrkin());
  Frames(1);

  respawn(p);
  EXPECT_FLOAT_EQ(p->Dirt(), 1);
  EXPECT_TRUE(p->LidEntry()->Active);
  for (engine::HingeJoint* j : limbs(p)) {
    if (auto* c = j->gameObject().Get<engine::Collider2D>()) {
      EXPECT_TRUE(c->IsTrigger());
    }
  }
  EXPECT_NEAR(p->transform().Position().x, spawnedAt.x, 0.01f);
  EXPECT_NEAR(p->transform().Position().y, spawnedAt.y, 0.01f);
  Frames(1);
  std::vector<LimbPose> again = poseOf(p);
  ASSERT_EQ(again.size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    SCOPED_TRACE(limbs(p)[i]->gameObject().Name());
    EXPECT_NEAR(again[i].position.x, fresh[i].position.x, 1);
    EXPECT_NEAR(again[i].position.y, fresh[i].position.y, 1);
    EXPECT_NEAR(std::remainder(again[i].rotation - fresh[i].rotation, 360.0f), 0, 1);
  }
  // And falls in as a fresh one does.
  for (int i = 0; i < 180 && p->LidEntry()->Active; ++i) Frames(1);
  EXPECT_FALSE(p->LidEntry()->Active) << "lands on the bottom marker again";
}
