// The cost of a physics step with 31 ragdolls tumbling in the washer bowl, through the engine
// (whole App frames of one fixed step each) and in a bare b2World with nothing around it, the
// two taking turns. The engine should add at most 15 % to the bare step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/goal.h"
#include "engine/app/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/polygon_decomposition.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "ragdoll_scene.h"

namespace {

using namespace engine;
using bench::PartSpec;

constexpr int kSettleSteps = 50;  // after the lid closes, before measuring
// Steps timed for each side in one round, so the six rounds registered below pool 3000 steps a
// side.
constexpr int kMeasuredSteps = 500;
// The engine keeps 100 world units to the metre inside; the bare world is built the same way.
constexpr float kMetres = 0.01f;

struct Figures {
  std::vector<double> micros;  // every measured step
  double checksum = 0;         // where the bodies ended up, to show both runs did the same work
  int outside = 0;             // bodies that left the bowl
  double Median() const { return Percentile(0.5); }
  // Takes the sorted sample at p * (n - 1), rounded down, with no interpolation: of 500 steps the
  // median is index 249 (249.5 cut), p99 index 494 and p = 1 index 499, the maximum. p has to lie
  // within 0 to 1. Sorting a copy leaves the steps in the order they ran.
  double Percentile(double p) const {
    if (micros.empty()) return 0;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
  }
  double Mean() const {
    double sum = 0;
    for (double m : micros) sum += m;
    return micros.empty() ? 0 : sum / static_cast<double>(micros.size());
  }
};

// The samples of all rounds pooled, filled by the benchmark function and read by main once the
// benchmarks have run. The checksum and outside count are those of the last round alone.
Figures gEngine, gBare;

// Wall time of one call in microseconds. In a plain call this name hides engine::Time, while
// Time:: still finds the engine's class, because a lookup before :: ignores functions.
template <typename Fn>
double Time(Fn&& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

// Rocks the bowl every fixed step, as the bare loop does before each step.
class BowlRocker : public Component {
 protected:
  // Counts its own fixed steps from 0, so step n gets the same BowlSpin(n) as step n of the bare
  // loop. That holds only while a frame runs exactly one fixed step.
  void OnFixedUpdate() override {
    gameObject().Get<RigidBody2D>()->SetAngularVelocity(bench::BowlSpin(_step++));
  }

 private:
  int _step = 0;
};

// Fills World::Current(), so EngineRun makes the App and installs the physics first.
// BuildBareScene builds the same bowl and ragdolls by hand; a change to one scene has to be made
// in the other, or the ratio compares different work.
void BuildEngineScene() {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* bowl = GameObject::Create("bowl");
  bowl->transform().SetPosition(bench::kBowlCentre);
  bowl->AddComponent<RigidBody2D>()->SetType(BodyType::Kinematic);
  bowl->AddComponent<PolygonCollider>()->SetPath(0, bench::BowlPath());
  bowl->AddComponent<BowlRocker>();
  GameObject* lid = GameObject::Create("lid", bowl);
  lid->transform().SetLocalPosition(bench::kLidCentre);
  lid->AddComponent<BoxCollider>()->SetSize(bench::kLidSize);
  // The bowl stays open while the ragdolls fill it; EngineRun switches the collider on after
  // kFillSteps.
  lid->Get<BoxCollider>()->SetEnabled(false);
  for (Vector2 spawn : bench::RagdollSpawns()) {
    GameObject* torso = nullptr;
    RigidBody2D* torsoBody = nullptr;
    // The first part in the list is the torso. It gets no hinge, and the later parts become its
    // children and hang from it, so the order of the list matters.
    for (const PartSpec& part : bench::RagdollParts()) {
      GameObject* o = GameObject::Create(part.name, torso);
      o->transform().SetPosition(spawn + part.centre);
      auto* rb = o->AddComponent<RigidBody2D>();
      // For a circle size.x is the radius, not the diameter; for a box size is the full width and
      // height.
      if (part.circle)
        o->AddComponent<CircleCollider>()->SetRadius(part.size.x);
      else
        o->AddComponent<BoxCollider>()->SetSize(part.size);
      if (!torso) {
        torso = o;
        torsoBody = rb;
        continue;
      }
      auto* hinge = o->AddComponent<HingeJoint>();
      hinge->SetConnectedBody(torsoBody);
      hinge->SetAnchor(part.anchor);
      hinge->SetConnectedAnchor(part.torsoAnchor);
      hinge->SetLimits(part.lowerDegrees, part.upperDegrees);
    }
  }
  world.EndBuild();
}

// One engine run: fill, settle, then kMeasuredSteps timed frames of one fixed step each.
void EngineRun(Figures& f) {
  auto app = std::make_unique<App>();
  Physics::Install(app->world());
  // The fixed step equals the frame length passed to RunFrames and Frame, which is what gives each
  // frame one physics step.
  Time::SetFixedDeltaTime(bench::kStep);
  BuildEngineScene();
  app->RunFrames(bench::kFillSteps, bench::kStep);
  app->world().Find("lid")->Get<BoxCollider>()->SetEnabled(true);
  app->RunFrames(kSettleSteps, bench::kStep);
  for (int i = 0; i < kMeasuredSteps; ++i)
    f.micros.push_back(Time([&] { app->Frame(bench::kStep); }));
  f.checksum = 0;
  f.outside = 0;
  // Read after the timed loop, so the sum costs the measurement nothing. The kinematic bowl is
  // skipped, as it is in BareRun.
  for (RigidBody2D* rb : app->world().FindObjectsOfType<RigidBody2D>())
    if (rb->Type() == BodyType::Dynamic) {
      f.checksum += rb->Position().x + rb->Position().y;
      if (Vector2::Distance(rb->Position(), bench::kBowlCentre) > bench::kBowlRadius) ++f.outside;
    }
}

struct BareScene {
  b2World world{b2Vec2(0, -9.81f)};
  b2Body* bowl = nullptr;
};

// World units to metres, for positions and sizes alike: 250 units become 2.5 m.
b2Vec2 M(Vector2 v) {
  return {v.x * kMetres, v.y * kMetres};
}

// The points are in the body's own frame, in world units, and may number at most
// b2_maxPolygonVertices, the size of the array. The shape can live on the stack because
// CreateFixture clones it, and base is copied so that the caller's definition never points at it.
void AddPolygon(b2Body* body, const std::vector<Vector2>& points, const b2FixtureDef& base) {
  b2Vec2 vertices[b2_maxPolygonVertices];
  for (size_t i = 0; i < points.size(); ++i) vertices[i] = M(points[i]);
  b2PolygonShape shape;
  shape.Set(vertices, static_cast<int32>(points.size()));
  b2FixtureDef def = base;
  def.shape = &shape;
  body->CreateFixture(&def);
}

std::unique_ptr<BareScene> BuildBareScene() {
  auto scene = std::make_unique<BareScene>();
  b2World& world = scene->world;
  b2BodyDef ground;
  world.CreateBody(&ground);
  b2FixtureDef fixture;
  fixture.density = 1;
  fixture.friction = 0.4f;

  b2BodyDef bowlDef;
  bowlDef.type = b2_kinematicBody;
  bowlDef.position = M(bench::kBowlCentre);
  bowlDef.angularDamping = 0.05f;
  scene->bowl = world.CreateBody(&bowlDef);
  // A Box2D polygon must be convex and has a limited number of vertices, so the bowl's outline is
  // cut into pieces, each a fixture on the one body.
  for (const auto& piece : detail::DecomposeConvex(bench::BowlPath(), b2_maxPolygonVertices, 0.5f))
    AddPolygon(scene->bowl, piece, fixture);

  for (Vector2 spawn : bench::RagdollSpawns()) {
    b2Body* torso = nullptr;
    for (const PartSpec& part : bench::RagdollParts()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = M(spawn + part.centre);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      if (part.circle) {
        b2CircleShape shape;
        shape.m_radius = part.size.x * kMetres;
        b2FixtureDef circle = fixture;
        circle.shape = &shape;
        body->CreateFixture(&circle);
      } else {
        // Half extents, since the corners are laid out around the body's centre.
        Vector2 h = part.size * 0.5f;
        AddPolygon(body, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, fixture);
      }
      if (!torso) {
        torso = body;
        continue;
      }
      // The anchors are in each body's own frame. The joint angle is the part's rotation relative
      // to the torso, so swapping bodyA and bodyB would turn the limits round. Box2D wants
      // radians: a limit of 90 degrees becomes about 1.571. collideConnected keeps its default of
      // false, so a part does not collide with its torso.
      b2RevoluteJointDef joint;
      joint.bodyA = torso;
      joint.bodyB = body;
      joint.localAnchorA = M(part.torsoAnchor);
      joint.localAnchorB = M(part.anchor);
      joint.enableLimit = true;
      joint.lowerAngle = part.lowerDegrees * kDeg2Rad;
      joint.upperAngle = part.upperDegrees * kDeg2Rad;
      world.CreateJoint(&joint);
    }
  }
  return scene;
}

// The spin is set before the step so that it acts in that same step; BowlSpin gives degrees, Box2D
// takes radians. The solver runs 8 velocity and 3 position iterations.
void BareStep(BareScene& scene, int step) {
  scene.bowl->SetAngularVelocity(bench::BowlSpin(step) * kDeg2Rad);
  scene.world.Step(bench::kStep, 8, 3);
}

// One step counter runs through filling, settling and measuring, so the bowl's rocking carries on
// without a jump, as BowlRocker's does.
void BareRun(Figures& f) {
  auto scene = BuildBareScene();
  int step = 0;
  for (; step < bench::kFillSteps; ++step) BareStep(*scene, step);
  Vector2 h = bench::kLidSize * 0.5f, c = bench::kLidCentre;
  b2FixtureDef lid;
  lid.density = 1;
  lid.friction = 0.4f;
  // The lid joins the bowl's own body, so its corners are in the bowl's frame and it rocks along,
  // like the child object in the engine scene.
  AddPolygon(scene->bowl,
             {c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + h, c + Vector2{-h.x, h.y}}, lid);
  for (; step < bench::kFillSteps + kSettleSteps; ++step) BareStep(*scene, step);
  for (int i = 0; i < kMeasuredSteps; ++i, ++step)
    f.micros.push_back(Time([&] { BareStep(*scene, step); }));
  f.checksum = 0;
  f.outside = 0;
  for (b2Body* b = scene->world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody) continue;
    // Back to world units, so that the checksum and the radius test compare with the engine's.
    Vector2 p{b->GetPosition().x / kMetres, b->GetPosition().y / kMetres};
    f.checksum += p.x + p.y;
    if (Vector2::Distance(p, bench::kBowlCentre) > bench::kBowlRadius) ++f.outside;
  }
}

// The bare and the engine runs take turns (bare first in even rounds, engine first in odd ones),
// so that a machine slowing down or speeding up weighs on both alike; each round's ratio of
// medians shows how far one comparison can be trusted.
std::vector<double> gRoundRatios;

// Clearing the globals first means that a repeated call, as with benchmark repetitions, leaves
// only its own figures for main.
void BM_BareAndEngineInTurn(benchmark::State& state) {
  gEngine = {};
  gBare = {};
  gRoundRatios.clear();
  int round = 0;
  for (auto _ : state) {
    Figures bare, engine;
    if (round % 2 == 0) {
      BareRun(bare);
      EngineRun(engine);
    } else {
      EngineRun(engine);
      BareRun(bare);
    }
    gRoundRatios.push_back(engine.Median() / bare.Median());
    gBare.micros.insert(gBare.micros.end(), bare.micros.begin(), bare.micros.end());
    gEngine.micros.insert(gEngine.micros.end(), engine.micros.begin(), engine.micros.end());
    gBare.checksum = bare.checksum;
    gBare.outside = bare.outside;
    gEngine.checksum = engine.checksum;
    gEngine.outside = engine.outside;
    ++round;
  }
  state.counters["bare_median_us"] = gBare.Median();
  state.counters["engine_median_us"] = gEngine.Median();
}

// An even number of rounds gives each order three turns. The time the library reports for an
// iteration covers both whole runs, building and filling included; the cost of a step is in the
// counters and in what main prints.
BENCHMARK(BM_BareAndEngineInTurn)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With the benchmark filtered out there are no samples, and the ratios and rounds.front() below
  // need at least one.
  if (gEngine.micros.empty() || gBare.micros.empty()) return 0;
  // The one extra body is the bowl; the lid has none of its own.
  std::printf("ragdolls %d, bodies %d, steps measured %zu each\n", bench::kRagdolls,
              bench::kRagdolls * static_cast<int>(bench::RagdollParts().size()) + 1,
              gEngine.micros.size());
  std::printf("bare step   median %.1f us  p99 %.1f us  max %.1f us  (checksum %.1f, %d outside)\n",
              gBare.Median(), gBare.Percentile(0.99), gBare.Percentile(1.0), gBare.checksum,
              gBare.outside);
  std::printf("engine step median %.1f us  p99 %.1f us  max %.1f us  (checksum %.1f, %d outside)\n",
              gEngine.Median(), gEngine.Percentile(0.99), gEngine.Percentile(1.0), gEngine.checksum,
              gEngine.outside);
  // The verdict rests on the pooled medians, which a few slow steps hardly move; the mean is
  // printed beside it for comparison. Going over the goal changes the text only, not the exit
  // code.
  double ratio = gEngine.Median() / gBare.Median();
  std::printf("engine / bare: median %.3f, mean %.3f (goal <= 1.15): %s\n", ratio,
              gEngine.Mean() / gBare.Mean(), ratio <= 1.15 ? "within" : "OVER");
  bench::Goal("engine step / bare Box2D step, median", ratio, 1.15, "");
  std::vector<double> rounds = gRoundRatios;
  std::sort(rounds.begin(), rounds.end());
  // With six rounds the median shown is index 3, the upper of the middle two, where Percentile
  // would take the lower.
  std::printf("engine / bare by round (%zu rounds, in turn): min %.3f  median %.3f  max %.3f\n",
              rounds.size(), rounds.front(), rounds[rounds.size() / 2], rounds.back());
  return 0;
}
