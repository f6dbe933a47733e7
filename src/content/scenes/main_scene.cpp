#include "content/scenes/main_scene.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "content/art/art_paths.h"
#include "content/art/purrkin_art.h"
#include "content/art/shaders.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/settings_scene.h"
#include "content/scenes/tutorial_overlays.h"
#include "core/animator_manager.h"
#include "core/player_settings.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "gameplay/bowl_shaker.h"
#include "gameplay/colour_assist_marker.h"
#include "gameplay/detergent.h"
#include "gameplay/dirt_color_setter.h"
#include "gameplay/focus_pause.h"
#include "gameplay/game_controller.h"
#include "gameplay/hanger.h"
#include "gameplay/ignore_collisions_with_top.h"
#include "gameplay/leave_confirm.h"
#include "gameplay/overcrowding.h"
#include "gameplay/pause_key.h"
#include "gameplay/purrkin.h"
#include "gameplay/purrkin_forwarder.h"
#include "gameplay/purrkin_ragdoll.h"
#include "gameplay/result_card.h"
#include "gameplay/scrubber.h"
#include "gameplay/soap.h"
#include "gameplay/towel.h"
#include "gameplay/warning_haze.h"
#include "gameplay/washer.h"
#include "gameplay/water.h"
#include "music/song.h"
#include "presentation/automatic_letterboxer.h"
#include "presentation/outlined_text.h"

namespace content {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ms = main_scene;

namespace {

constexpr const char* kMainScene = "MainScene";
// Suds fall on this layer until they meet the scrubber's touch surface.
constexpr const char* kEnteringSudLayer = "TransparentFX";

using kit::Child;
using kit::SpriteAt;

int Layer(const char* name) {
  return engine::Layers::NameToLayer(name);
}

engine::SpriteRenderer* AddSprite(GameObject* o, const char* path, int order,
                                  const char* shader = "") {
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(SpriteAt(path));
  r->SetSortingOrder(order);
  r->SetShader(shader);
  return r;
}

engine::RigidBody2D* AddBody(GameObject* o, float mass) {
  auto* body = o->AddComponent<engine::RigidBody2D>();
  body->SetMass(mass);
  body->SetLinearDrag(ms::kLinearDrag);
  body->SetAngularDrag(ms::kAngularDrag);
  return body;
}

void Surface(engine::Collider2D* c) {
  c->SetFriction(ms::kFriction);
  c->SetBounciness(ms::kBounciness);
}

std::vector<Vector2> Ellipse(float rx, float ry, int n) {
  std::vector<Vector2> points;
  for (int i = 0; i < n; ++i) {
    float t = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
    points.push_back({rx * std::cos(t), ry * std::sin(t)});
  }
  return points;
}

engine::ParticleSystem* AddEmitter(GameObject* parent, const char* name, const char* sprite,
                                   Vector3 local, float rate, float lifetime, bool looping) {
  GameObject* o = Child(name, parent, local);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->SetSprite(SpriteAt(sprite));
  auto& m = ps->Main();
  m.rateOverTime = rate;
  m.startLifetime = {lifetime * 0.7f, lifetime};
  m.looping = looping;
  m.playOnEnable = false;
  m.shape = engine::EmitShape::Circle;
  m.shapeRadius = 30;
  m.startSpeed = {20, 60};
  m.startSize = {10, 22};
  ps->SetSortingOrder(200);
  return ps;
}

// Mud over a part, drawn by the purrkin shader in its overlay mode.
void MudOverlay(GameObject* o, const char* path, int order) {
  AddSprite(o, path, order, kPurrkinShader)->Values().SetFloat("_DirtOverlay", 1);
}

engine::HingeJoint* Hinge(GameObject* part, engine::RigidBody2D* parent, const JointAnchor& a) {
  auto* j = part->AddComponent<engine::HingeJoint>();
  j->SetConnectedBody(parent);
  j->SetAnchor(a.onPart);
  j->SetConnectedAnchor(a.onParent);
  j->SetLimits(a.lowerAngle, a.upperAngle);
  return j;
}

// One limb of a washer purrkin: its own body on a hinge to the torso, a collider, a sprite, and
// a forwarder so a press on it reaches the purrkin.
engine::HingeJoint* Limb(GameObject* root, engine::RigidBody2D* torso, const char* name, Vector2 at,
                         const JointAnchor& anchor, float mass, int order, const char* sprite) {
  GameObject* o = Child(name, root, Vector3(at, 0));
  o->SetLayer(Layer("CollidingLimb"));
  AddBody(o, mass);
  AddSprite(o, sprite, order, kPurrkinShader);
  o->AddComponent<purrkin::PurrkinForwarder>();
  return Hinge(o, torso, anchor);
}

// Colour assist's badge beside `follow`, hidden until the player turns colour assist on.
void AddAssistMarker(GameObject* root, engine::Transform* follow, Vector2 offset, int order) {
  GameObject* o = Child("AssistMarker", root);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->SetSortingOrder(order);
  r->SetEnabled(false);
  auto* marker = o->AddComponent<purrkin::ColourAssistMarker>();
  using State = purrkin::ColourAssistMarker::State;
  const std::pair<State, const char*> signs[] = {{State::Dirty, SpritePath::kAssistDirty},
                                                 {State::Stinky, SpritePath::kAssistStinky},
                                                 {State::Clean, SpritePath::kAssistClean},
                                                 {State::Wet, SpritePath::kAssistWet},
                                                 {State::Dry, SpritePath::kAssistDry}};
  for (const auto& [state, path] : signs) marker->Signs[static_cast<int>(state)] = SpriteAt(path);
  marker->Renderer = r;
  marker->Follow = follow;
  marker->Offset = offset;
}

GameObject* BuildPurrkin(int coatIndex) {
  const PurrkinPaths& art = SpritePath::kPurrkin[coatIndex];
  const RagdollLayout& L = kRagdoll;
  const RagdollShapes& S = kRagdollShapes;
  GameObject* root = GameObject::Create(fmt::format("Purrkin{0}", kCoatNames[coatIndex]));
  engine::RigidBody2D* torso = AddBody(root, ms::kTorsoMass);
  auto* torsoShape = root->AddComponent<engine::PolygonCollider>();
  torsoShape->SetPath(0, Ellipse(S.torsoRadiusX, S.torsoRadiusY, 8));
  Surface(torsoShape);
  AddSprite(root, art.torso, 10, kPurrkinShader);
  GameObject* dirtTorso = Child("DirtTorso", root, Vector3(L.dirtTorsoOnTorso, 0));
  dirtTorso->SetLayer(Layer("Dirt"));
  MudOverlay(dirtTorso, art.dirtTorso, 11);

  auto* purrkin = root->AddComponent<purrkin::Purrkin>();
  root->AddComponent<purrkin::IgnoreCollisionsWithTop>();
  auto* ragdoll = root->AddComponent<purrkin::PurrkinRagdoll>();
  root->AddComponent<purrkin::DirtColorSetter>()->DirtColor =
      DirtColor(static_cast<Coat>(coatIndex));
  purrkin->_hangTemplate = HangingPurrkinTemplatePath(coatIndex);
  purrkin->_glowSuffix = content::kGlowSuffix;

  struct LimbDef {
    const char* name;
    Vector2 at;
    const JointAnchor* anchor;
    const char* sprite;
    int order;
  };
  const LimbDef legs[] = {{"LegFrontFar", L.legFrontFar, &L.frontFar, art.legFrontFar, 7},
                          {"LegBackFar", L.legBackFar, &L.backFar, art.legBackFar, 7},
                          {"LegFrontNear", L.legFrontNear, &L.frontNear, art.legFrontNear, 8},
                          {"LegBackNear", L.legBackNear, &L.backNear, art.legBackNear, 8}};

  // Head first: it is the biggest limb and the one most often pressed.
  engine::HingeJoint* neck = Limb(root, torso, "Head", L.head, L.neck, ms::kHeadMass, 12, art.head);
  auto* headShape = neck->gameObject().AddComponent<engine::CircleCollider>();
  headShape->SetRadius(S.headRadius);
  Surface(headShape);
  GameObject* head = &neck->gameObject();
  AddSprite(Child("Eyes", head, Vector3(L.eyesOnHead, 0)), art.eyes, 14, kPurrkinShader);
  GameObject* dirtHead = Child("DirtHead", head, Vector3(L.dirtHeadOnHead, 0));
  dirtHead->SetLayer(Layer("Dirt"));
  MudOverlay(dirtHead, art.dirtHead, 13);
  ragdoll->_joints.push_back(neck);

  for (const LimbDef& d : legs) {
    engine::HingeJoint* j =
        Limb(root, torso, d.name, d.at, *d.anchor, ms::kLegMass, d.order, d.sprite);
    auto* box = j->gameObject().AddComponent<engine::BoxCollider>();
    box->SetSize(S.legSize);
    Surface(box);
    ragdoll->_joints.push_back(j);
  }
  engine::HingeJoint* tail =
      Limb(root, torso, "Tail", L.tail, L.tailBase, ms::kTailMass, 8, art.tail);
  auto* tailShape = tail->gameObject().AddComponent<engine::BoxCollider>();
  tailShape->SetSize(S.tailSize);
  Surface(tailShape);
  // The tail's mud has a sorting order to itself, over every tail and under every torso, as its
  // tail is: the mud is drawn by a program of its own, and sharing the torsos' order would switch
  // programs twice for each stinky purrkin in the pile.
  GameObject* smudge = Child("DirtTail", &tail->gameObject());
  smudge->SetLayer(Layer("Dirt"));
  MudOverlay(smudge, art.dirtSmudge, 9);
  ragdoll->_joints.push_back(tail);

  purrkin->StinkParticles =
      AddEmitter(root, "Stink", SpritePath::kStink, {0, 40, 0}, 4, 1.5f, true);
  purrkin->StinkParticles->Main().directionDegrees = 90;
  purrkin->StinkParticles->Main().spreadDegrees = 60;
  purrkin->CleanParticles = AddEmitter(root, "Clean", SpritePath::kFoamBubble, {}, 12, 0.8f, true);
  purrkin->SparkleParticles = AddEmitter(root, "Sparkle", SpritePath::kSparkle, {}, 5, 0.8f, true);
  AddAssistMarker(root, &head->transform(), {34, 36}, 15);
  return root;
}

GameObject* BuildHangingPurrkin(int coatIndex) {
  const HangingPurrkinPaths& art = SpritePath::kHangingPurrkin[coatIndex];
  const HangingLayout& L = kHanging;
  GameObject* root = GameObject::Create(fmt::format("HangingPurrkin{0}", kCoatNames[coatIndex]));
  auto* rootBody = root->AddComponent<engine::RigidBody2D>();
  rootBody->SetType(engine::BodyType::Kinematic);
  // The collider that taps, swipes and the towel test: the whole hanging figure.
  auto* area = root->AddComponent<engine::BoxCollider>();
  area->SetSize({90, 170});
  area->SetOffset({0, -85});
  area->SetTrigger(true);
  auto* h = root->AddComponent<purrkin::HangingPurrkin>();
  AddSprite(Child("Peg", root, Vector3(L.peg, 0)), SpritePath::kLinePeg, 160);

  auto part = [&](const char* name, Vector2 at, float radius, const char* sprite, int order,
                  engine::RigidBody2D* parent, const JointAnchor& anchor) {
    GameObject* o = Child(name, root, Vector3(at, 0));
    o->SetLayer(Layer("Limb"));
    auto* body = o->AddComponent<engine::RigidBody2D>();
    body->SetMass(0.3f);
    body->SetLinearDrag(2);
    body->SetAngularDrag(3);
    auto* c = o->AddComponent<engine::CircleCollider>();
    c->SetRadius(radius);
    auto* r = AddSprite(o, sprite, order, kHangingPurrkinShader);
    engine::HingeJoint* j = Hinge(o, parent, anchor);
    h->_joints.push_back(j);
    return std::pair{body, r};
  };
  auto [headBody, headRenderer] =
      part("Head", L.head - L.peg, 26, art.head, h->HeadSortOrder, rootBody, L.headToPeg);
  h->Head = headRenderer;
  h->Eyes = AddSprite(Child("Eyes", &headBody->gameObject(), Vector3(L.eyesOnHead, 0)), art.eyes,
                      h->HeadSortOrder + 1, kHangingPurrkinShader);
  engine::RigidBody2D* bodyBody =
      part("Body", L.body - L.peg, 24, art.body, h->HeadSortOrder - 2, headBody, L.bodyToHead)
          .first;
  AddAssistMarker(root, &bodyBody->transform(), {40, 0}, h->HeadSortOrder + 6);
  part("Tail", L.tail - L.peg, 10, art.tail, h->HeadSortOrder - 3, bodyBody, L.tailToBody);

  h->Basket = AddSprite(Child("Basket", root, {0, -L.basketBelow, -1}), SpritePath::kBasket,
                        h->HeadSortOrder + 5);
  h->Drops = AddEmitter(root, "Drops", SpritePath::kDrop, {0, -120, 0}, 6, 0.7f, true);
  h->Drops->Main().playOnEnable = true;
  h->Drops->Main().gravity = 600;

  // The jump into the basket: the figure drops to the basket and fades into it.
  auto jump = std::make_shared<engine::AnimationClip>();
  jump->name = "jumpdown";
  jump->length = purrkin::HangingPurrkin::kJumpDownTime;
  jump->loop = false;
  // The basket stays put meanwhile (the purrkin lets go of it), so the figure drops until its
  // head is at the basket and fades into it over the last part of the jump.
  jump->curves.push_back({"",
                          engine::AnimatedProperty::LocalY,
                          {{0, 0}, {0.25f, 20}, {jump->length, -L.basketBelow + 40}}});
  for (const char* limb : {"Peg", "Head", "Eyes", "Body", "Tail"})
    jump->curves.push_back({limb,
                            engine::AnimatedProperty::Alpha,
                            {{0, 1}, {jump->length * 0.55f, 1}, {jump->length, 0}}});
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState(jump);
  auto idle = std::make_shared<engine::AnimationClip>();
  idle->name = "hang";
  animator->AddState(idle);
  root->AddComponent<Vantrel::AnimatorManager>()->_initialState = "hang";
  return root;
}

// One look of a detergent blob: a small body that falls in through the lid like a purrkin
// (triggers until it reaches the bottom marker) and then floats as decoration.
GameObject* BuildBlob(const char* sprite, int variant) {
  GameObject* root = GameObject::Create(fmt::format("DetergentBlob{0}", variant));
  auto* body = root->AddComponent<engine::RigidBody2D>();
  body->SetMass(0.05f);
  body->SetLinearDrag(1.5f);
  auto* shape = root->AddComponent<engine::CircleCollider>();
  shape->SetRadius(11);
  // Over the water, under the purrkins: the blobs colour the wash without hiding a cat.
  AddSprite(root, sprite, 6);
  root->AddComponent<purrkin::IgnoreCollisionsWithTop>();
  root->AddComponent<purrkin::Detergent>();
  return root;
}

std::string BlobTemplatePath(bool pink, int variant) {
  return fmt::format("Detergent/{0}{1}", pink ? "Pink" : "Blue", variant);
}

void BuildDispensers(purrkin::GameController* gc) {
  const char* art[] = {SpritePath::kDispenserBlue, SpritePath::kDispenserPink};
  for (int i = 0; i < 2; ++i) {
    float side = i == 0 ? -1.0f : 1.0f;
    Vector2 at = ms::kBowlCenter + Vector2{side * ms::kDispenserOffset.x, ms::kDispenserOffset.y};
    GameObject* o = GameObject::Create(fmt::format("Dispenser{0}", i + 1));
    o->transform().SetPosition(Vector3(at, 0));
    // As big as the soap bottle beside them, so that each fits over the line between two pegs.
    o->transform().SetLocalScale({ms::kSoapBottleScale, ms::kSoapBottleScale, 1});
    AddSprite(o, art[i], 110);
    auto* dispenser = o->AddComponent<purrkin::DetergentDispenser>();
    // Poured just below the nozzle, spread over the opening's side of the lid.
    dispenser->_width = 60;
    for (int v = 0; v < SpritePath::kBlobVariants; ++v)
      dispenser->_templates.push_back(BlobTemplatePath(i == 1, v));
    gc->AddDispenser(dispenser);
  }
}

void BuildDetergentButtons(GameObject* canvasObject) {
  struct Look {
    const char* name;
    const char* face;
    const char* sign;  // the dirt it cleans, for colour assist
    Vector2 anchor;
    Vector2 position;
  };
  const Vector2 in = ms::kDetergentButtonInset;
  // Left-handed players have the blue soap under their right thumb and the pink under the left.
  const bool left = Vantrel::PlayerSettings::LeftHanded();
  const Look looks[] = {{"Detergent1Button",
                         SpritePath::kDetergentButtonBlue,
                         SpritePath::kAssistDirty,
                         {left ? 1.0f : 0.0f, 0},
                         {left ? -in.x : in.x, in.y}},
                        {"Detergent2Button",
                         SpritePath::kDetergentButtonPink,
                         SpritePath::kAssistStinky,
                         {left ? 0.0f : 1.0f, 0},
                         {left ? in.x : -in.x, in.y}}};
  const Vector2 size = ms::kDetergentButtonSize;
  for (int i = 0; i < 2; ++i) {
    const Look& look = looks[i];
    GameObject* o = Child(look.name, canvasObject);
    kit::Place(o, look.anchor, look.position, size);
    // The invisible hit area; the pictures are children so the glow can sit behind the face.
    o->AddComponent<engine::UiImage>()->SetColor({1, 1, 1, 0});
    auto* db = o->AddComponent<purrkin::DetergentButton>();
    db->index = i;
    db->GlowImage =
        kit::MakeImage(o, "Glow", SpritePath::kDetergentGlow, {}, size * (150.0f / 104));
    engine::UiImage* face = kit::MakeImage(o, "Face", look.face, {}, size);
    db->ShadowImage = kit::MakeImage(o, "Shadow", SpritePath::kDetergentShadow, {}, size);
    engine::UiImage* sign = kit::MakeImage(o, "AssistSign", look.sign, size * 0.32f, size * 0.42f);
    sign->gameObject().AddComponent<purrkin::ColourAssistSign>();
    sign->SetEnabled(false);
    db->GrayImage = kit::MakeImage(o, "Gray", SpritePath::kDetergentWipe, {}, size);
    db->GrayImage->SetType(engine::ImageType::Filled);
    db->GrayImage->SetFillMethod(engine::FillMethod::Radial360);
    db->GrayImage->SetFillOrigin(engine::FillOrigin::Top);
    db->GrayImage->SetFillClockwise(true);
    db->Button = o->AddComponent<engine::Button>();
    db->Button->SetTargetGraphic(face);
    // The shadow and the grey wipe show a button that cannot be pressed; no extra tint.
    db->Button->SetColors(engine::Color::White(), engine::Color::Hex(0xd8d8d8),
                          engine::Color::White());

    // A world emitter: one ring of light bursts out round the button when it is ready again.
    GameObject* ready = GameObject::Create(fmt::format("Detergent{0}Ready", i + 1));
    auto* ps = ready->AddComponent<engine::ParticleSystem>();
    ps->SetSprite(SpriteAt(SpritePath::kShine));
    auto& m = ps->Main();
    m.looping = false;
    m.playOnEnable = false;
    m.rateOverTime = 0;
    m.startLifetime = 0.6f;
    m.startSpeed = 0;
    m.startSize = 150;
    m.endSizeFactor = 2;
    m.endAlpha = 0;
    ps->SetSortingOrder(300);
    db->System = ps;
  }
}

// A sud falls on its own layer, seeing only the scrubber's touch surface, and goes away after a
// while wherever it is.
GameObject* BuildSoapSud() {
  GameObject* o = GameObject::Create("SoapSud");
  o->SetLayer(Layer(kEnteringSudLayer));
  auto* body = AddBody(o, ms::kSudMass);
  body->SetAngularDrag(0.5f);
  auto* shape = o->AddComponent<engine::CircleCollider>();
  shape->SetRadius(ms::kSudRadius);
  shape->SetFriction(0.1f);
  shape->SetBounciness(0.4f);
  AddSprite(o, SpritePath::kSoapSud, 15);
  auto* sud = o->AddComponent<purrkin::SoapSud>();
  sud->_lifetime = ms::kSudLifetime;
  sud->_pourLayer = Layer(kEnteringSudLayer);
  return o;
}

void BuildSoapAndTowel() {
  GameObject* dispenserObject = GameObject::Create("SoapDispenser");
  dispenserObject->transform().SetPosition(Vector3(ms::kSoapNozzle, ms::kSoapDispenserZ));
  auto* dispenser = dispenserObject->AddComponent<purrkin::SoapDispenser>();
  dispenser->_sudTemplate = kSoapSudTemplate;
  dispenser->_pourSound = "Sfx/pour";
  // The nozzle tip sits at (34, 54) of the bottle's picture.
  const float s = ms::kSoapBottleScale;
  const Vector2 bottle{-34 * s, -54 * s};
  GameObject* bottleObject = Child("SoapBottle", dispenserObject, Vector3(bottle, 0));
  bottleObject->transform().SetLocalScale({s, s, 1});
  AddSprite(bottleObject, SpritePath::kSoapDispenser, 145);
  // Wider than the bottle, for a thumb, but clear of the line: a press on a peg below is a tap
  // on that purrkin.
  auto* touch = dispenserObject->AddComponent<engine::BoxCollider>();
  touch->SetSize({130, ms::kSoapTouchHeight});
  touch->SetOffset({bottle.x, ms::kSoapTouchBottom + ms::kSoapTouchHeight / 2 - ms::kSoapNozzle.y});
  touch->SetTrigger(true);

  GameObject* towelObject = GameObject::Create("Towel");
  towelObject->transform().SetPosition(Vector3(ms::kTowelAreaCenter, ms::kTowelZ));
  auto* area = towelObject->AddComponent<engine::BoxCollider>();
  area->SetSize(ms::kTowelAreaSize);
  area->SetTrigger(true);
  towelObject->AddComponent<purrkin::Toweler>();
  AddSprite(Child("TowelCloth", towelObject, Vector3(ms::kTowelCloth - ms::kTowelAreaCenter, 0)),
            SpritePath::kTowel, 145);
}

// A layer over play: the whole screen dimmed (it takes every press there) under
// a nine-sliced panel. Returns the layer and the panel.
std::pair<GameObject*, GameObject*> Overlay(GameObject* canvasObject, const char* name, float dim,
                                            const char* panelName, const char* sprite,
                                            Vector2 size) {
  GameObject* layer = Child(name, canvasObject);
  kit::Fill(layer);
  layer->AddComponent<engine::UiImage>()->SetColor({0, 0, 0, dim});
  engine::UiImage* panel = kit::MakeImage(layer, panelName, sprite, {}, size);
  panel->SetType(engine::ImageType::Sliced);
  return {layer, &panel->gameObject()};
}

// The card after a cleared wave; hidden until the director shows it.
purrkin::ResultCard* BuildResultCard(GameObject* canvasObject) {
  auto [cardObject, p] = Overlay(canvasObject, "ResultCard", 0.35f, "ResultPanel",
                                 SpritePath::kResultPanel, {560, 700});
  auto* card = cardObject->AddComponent<purrkin::ResultCard>();
  card->Title = kit::MakeLabel(p, "ResultTitle", "", 48, {0, 270}, {520, 80});
  card->StarSprite = SpriteAt(SpritePath::kStar);
  card->NoStarSprite = SpriteAt(SpritePath::kStarEmpty);
  for (int i = 0; i < 3; ++i)
    card->Stars.push_back(kit::MakeImage(p, "ResultStar" + std::to_string(i + 1),
                                         SpritePath::kStarEmpty, {(i - 1) * 84.0f, 175}, {80, 80}));
  card->Figures = kit::MakeLabel(p, "ResultFigures", "", 32, {0, 40}, {520, 150});
  card->Best =
      kit::MakeLabel(p, "ResultBest", "", 34, {0, -60}, {520, 56}, engine::Color::Hex(0xd9480f));
  kit::MakeLabel(p, "ResultRule", purrkin::WaveBests::Rule(), 26, {0, -140}, {520, 80});
  engine::Ref<purrkin::ResultCard> ref(card);
  engine::Button* next =
      kit::MakeButton(p, "ContinueButton", "Continue", {0, -250}, {340, 100}, [ref] {
        if (ref) ref->Continue();
      });
  for (GameObject* child : next->gameObject().Children())
    if (child->Name() == "Label") card->ContinueLabel = child->Get<engine::Text>();
  cardObject->SetActive(false);
  return card;
}

// "Leave this wave?" over the pause menu.
purrkin::LeaveConfirm* BuildLeaveConfirm(GameObject* canvasObject) {
  auto [askObject, p] = Overlay(canvasObject, "LeaveConfirm", 0.4f, "ConfirmPanel",
                                SpritePath::kPausePanel, {500, 420});
  auto* ask = askObject->AddComponent<purrkin::LeaveConfirm>();
  kit::MakeLabel(p, "ConfirmLabel", "Leave this wave?", 44, {0, 125}, {460, 70});
  kit::MakeLabel(p, "ConfirmNote", "The purrkins in it will\nhave to wait for their bath.", 26,
                 {0, 45}, {460, 80});
  engine::Ref<purrkin::LeaveConfirm> ref(ask);
  kit::MakeButton(p, "ConfirmYesButton", "Leave", {-110, -105}, {200, 96}, [ref] {
    if (ref) ref->Yes();
  });
  kit::MakeButton(p, "ConfirmNoButton", "Stay", {110, -105}, {200, 96}, [ref] {
    if (ref) ref->No();
  });
  askObject->SetActive(false);
  return ask;
}

void BuildUi(purrkin::GameController* gc) {
  purrkin::GameController::UiParts ui;
  GameObject* canvasObject = kit::MakeCanvas("Canvas");

  GameObject* haze = Child("WarningHaze", canvasObject);
  kit::Fill(haze);
  haze->AddComponent<engine::UiImage>()->SetBlocksPointer(false);
  haze->AddComponent<purrkin::WarningHaze>();
  haze->AddComponent<purrkin::OvercrowdingHaze>();

  // Under the banner and the pause menu; it follows the dry purrkin it points at.
  GameObject* hint = Child("SwipeHint", canvasObject);
  kit::Place(hint, {0, 0}, {}, {0, 0});
  hint->AddComponent<purrkin::SwipeHint>();
  engine::UiImage* hand = kit::MakeImage(hint, "Swiper", SpritePath::kSwipeHand, {}, {96, 120});
  hand->gameObject().AddComponent<purrkin::Swiper>();
  hand->gameObject().SetActive(false);

  engine::Ref<purrkin::GameController> ref(gc);
  BuildDetergentButtons(canvasObject);

  // Top right, or top left for a left hand, away from the thumb that stirs.
  const bool leftHanded = Vantrel::PlayerSettings::LeftHanded();
  kit::MakeButton(canvasObject, "PauseButton", "", {leftHanded ? 60.0f : -60.0f, -60}, {80, 80},
                  [ref] {
                    if (ref && !ref->Paused) ref->Pause();
                  },
                  SpritePath::kPauseButton, {leftHanded ? 0.0f : 1.0f, 1});

  // Under the banner and the pause menu.
  BuildTutorials(canvasObject);

  GameObject* darkObject = Child("Darken", canvasObject);
  kit::Fill(darkObject);
  ui.darken = darkObject->AddComponent<engine::RawImage>();
  ui.darken->SetBlocksPointer(false);

  // Out of view above even a tall, narrow phone's play area.
  gc->SetTowelY(1400);
  ui.towel =
      kit::MakeImage(canvasObject, "Banner", SpritePath::kBanner, {0, gc->TowelY()}, {520, 200});
  ui.towelText = kit::MakeLabel(&ui.towel->gameObject(), "BannerText", "", 64, {}, {480, 120},
                                engine::Color::Hex(0xfff6e5));
  // Cream letters ringed in navy read on the banner and on the water behind it alike.
  ui.towelText->SetShader(kOutlineTextShader);
  auto* bannerOutline = ui.towelText->gameObject().AddComponent<Vantrel::OutlinedText>();
  bannerOutline->m_size = 4;
  bannerOutline->m_glowColor = kit::kInk;

  // Over the dark drum, warm gold on a navy shadow, so it reads on any backdrop.
  GameObject* cheer = Child("WaveCleared", canvasObject);
  kit::Place(cheer, {0.5f, 0.5f}, {0, 20}, {640, 140});
  ui.cleared = cheer->AddComponent<engine::CanvasGroup>();
  ui.cleared->SetBlocksRaycasts(false);
  kit::MakeLabel(cheer, "Shadow", "Wave cleared!", 80, {4, -6}, {640, 140}, kit::kInk);
  kit::MakeLabel(cheer, "Label", "Wave cleared!", 80, {}, {640, 140}, engine::Color::Hex(0xffd66b));
  cheer->SetActive(false);

  ui.resultCard = BuildResultCard(canvasObject);

  auto [menu, panelObject] =
      Overlay(canvasObject, "PauseMenu", 0.5f, "PausePanel", SpritePath::kPausePanel, {520, 920});
  kit::MakeLabel(panelObject, "PausedLabel", "Paused", 56, {0, 375}, {400, 90});
  using Leave = void (purrkin::GameController::*)();
  auto leaving = [ref](Leave leave) {
    return [ref, leave] {
      if (ref) ref->AskToLeave(leave);
    };
  };
  // The settings open over the pause menu, and Back returns to it with the wave still paused;
  // their "How to play" leaves the wave as the pause menu's own does, asking first.
  engine::Ref<GameObject> canvasRef(canvasObject);
  auto settings = [canvasRef, practice = leaving(&purrkin::GameController::HowToPlay)] {
    if (canvasRef) OpenSettingsPanel(canvasRef.Get(), {}, practice);
  };
  struct Row {
    const char* name;
    const char* label;
    float y;
    std::function<void()> press;
  };
  const Row rows[] = {
      {"ResumeButton", "Resume", 262,
       [ref] {
         if (ref) ref->Resume();
       }},
      {"RestartButton", "Restart wave", 160, leaving(&purrkin::GameController::RestartWave)},
      {"LevelSelectButton", "Choose a wave", 58, leaving(&purrkin::GameController::ToLevelSelect)},
      {"SettingsButton", "Settings", -44, settings},
      {"HowToPlayButton", "How to play", -146, leaving(&purrkin::GameController::HowToPlay)},
      {"MenuButton", "Main menu", -248, leaving(&purrkin::GameController::Quit)}};
  for (const Row& row : rows)
    kit::MakeButton(panelObject, row.name, row.label, {0, row.y}, {340, 90}, row.press);
  // Last, as on the main menu: the keys reach the six ways on in the order they read.
  AddSoundToggles(panelObject, -350, 184, 80, 25);
  menu->SetActive(false);
  ui.pauseMenu = menu;
  ui.leaveConfirm = BuildLeaveConfirm(canvasObject);
  gc->SetUiParts(ui);
  AddKeyboard(canvasObject, {&ui.resultCard->gameObject(), menu, &ui.leaveConfirm->gameObject()});
  canvasObject->AddComponent<purrkin::PauseKey>();
  canvasObject->AddComponent<purrkin::FocusPause>();
}

// The washer on its shaking mount: wall, load gauge, rim, lid and bottom trigger. Returns the bowl.
GameObject* BuildWasher(purrkin::GameController* gc) {
  // The shaker sets the bowl's local x to its sway, so the bowl sways about its parent's place.
  GameObject* washerObject = GameObject::Create("Washer");
  washerObject->transform().SetPosition(Vector3(ms::kBowlCenter, 0));
  // The loss shakes this one; it rests at the washer's origin, which is where a shake ends.
  GameObject* shakeObject = Child("WasherShake", washerObject);
  gc->SetLoseShake(shakeObject);
  GameObject* bowlObject = Child("Bowl", shakeObject);
  gc->Bowl = bowlObject->AddComponent<purrkin::BowlShaker>();
  // The walls, the lid and the bottom marker are one body: static at rest, kinematic while the
  // sway moves it by velocity, with the purrkins below it riding along.
  bowlObject->AddComponent<engine::RigidBody2D>()->SetType(engine::BodyType::Static);

  GameObject* wall = Child("WasherWall", bowlObject, {0, 0, 300});
  wall->AddComponent<engine::PolygonCollider>();
  gc->Washer = wall->AddComponent<purrkin::WasherCollider>();
  gc->Washer->Radius = ms::kBowlRadius;
  // An edge every 10 degrees strays 1.3 units from the ellipse at most; finer edges only
  // pair every purrkin part with more of the wall's pieces, which Box2D then sweeps one by one.
  gc->Washer->_numEdges = 32;
  AddSprite(wall, SpritePath::kWasherWall, -10);
  // The load gauge stands beside the bowl on the washer, so it stays still while the bowl sways.
  GameObject* gaugeObject =
      Child("LoadGauge", washerObject, {ms::kGaugeOffset.x, ms::kGaugeOffset.y, -300});
  AddSprite(gaugeObject, SpritePath::kLoadGauge, 150);
  auto* gauge = gaugeObject->AddComponent<purrkin::LoadGauge>();
  gauge->Fill = AddSprite(Child("Fill", gaugeObject), SpritePath::kLoadGaugeFill, 151);
  GameObject* rim = Child("BowlRim", bowlObject, {0, 0, -300});
  AddSprite(rim, SpritePath::kWasherBowl, 120);

  GameObject* lid = Child("WasherLid", bowlObject, {0, 0, 250});
  lid->AddComponent<engine::PolygonCollider>();
  auto* washerTop = lid->AddComponent<purrkin::WasherCollider>();
  washerTop->_top = true;
  washerTop->Radius = ms::kBowlRadius;
  // As finely cut as the wall.
  washerTop->_numEdges = 6;
  AddSprite(Child("LidSprite", lid, Vector3(kLidOffset, 0)), SpritePath::kWasherLid, 5);

  // Low and wide, so that a purrkin dropping through the pile reaches it wherever it falls.
  GameObject* bottom = Child("WasherBottom", bowlObject, {0, -ms::kBowlRadius + 60, 0});
  auto* bottomBox = bottom->AddComponent<engine::BoxCollider>();
  bottomBox->SetSize({2 * ms::kBowlRadius, 160});
  bottomBox->SetTrigger(true);
  bottom->AddComponent<purrkin::WasherBottom>();

  return bowlObject;
}

// The water in the bowl and its four animation states.
void BuildWater(purrkin::GameController* gc, GameObject* bowlObject) {
  GameObject* waterObject = Child("Water", bowlObject, {0, 0, 280});
  AddSprite(waterObject, SpritePath::kWaterIdle[0], -5);
  auto* waterAnimator = waterObject->AddComponent<engine::Animator>();
  auto clip = [&](const char* name, const char* const* frames, bool loop, float length) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->loop = loop;
    c->length = length;
    for (int i = 0; i < SpritePath::kWaterFrames; ++i)
      if (auto s = SpriteAt(frames[i])) c->frames.push_back(s);
    waterAnimator->AddState(c);
  };
  clip("water_idle", SpritePath::kWaterIdle, true, 1.6f);
  clip("water_start", SpritePath::kWaterStart, false, 0.5f);
  clip("water_swirl", SpritePath::kWaterSwirl, true, 0.8f);
  clip("water_stop", SpritePath::kWaterStop, false, 0.5f);
  waterObject->AddComponent<Vantrel::AnimatorManager>()->_initialState = "water_idle";
  gc->Water = waterObject->AddComponent<purrkin::Water>();
}

// The touch surface, its swirl sound and the scrubber body pulled after the pointer. Returns the
// body.
GameObject* BuildScrubber(purrkin::GameController* gc) {
  GameObject* scrubberObject = GameObject::Create("Scrubber");
  scrubberObject->transform().SetPosition(Vector3(ms::kBowlCenter, ms::kTouchSurfaceZ));
  auto* touch = scrubberObject->AddComponent<engine::CircleCollider>();
  touch->SetRadius(ms::kTouchSurfaceRadius);
  touch->SetTrigger(true);
  auto* swirl = scrubberObject->AddComponent<engine::AudioVoice>();
  swirl->SetClip(engine::Resources::Load<engine::AudioClip>("Sfx/swirl"));
  swirl->SetLoop(true);
  swirl->SetVolume(0);
  swirl->SetPlayOnStart(true);
  auto* scrubber = scrubberObject->AddComponent<purrkin::Scrubber>();
  gc->Scrubber = scrubber;
  GameObject* scrubBody = Child("ScrubberBody", scrubberObject, {0, 0, 5});
  auto* scrubRigid = scrubBody->AddComponent<engine::RigidBody2D>();
  scrubRigid->SetMass(ms::kScrubberMass);
  scrubRigid->SetGravityScale(0);
  scrubRigid->SetLinearDrag(4);
  scrubRigid->SetBullet(true);
  auto* scrubShape = scrubBody->AddComponent<engine::CircleCollider>();
  scrubShape->SetRadius(ms::kScrubberRadius);
  scrubShape->SetFriction(0.6f);
  AddSprite(scrubBody, SpritePath::kScrubber, 130);
  // The target is where the finger is; the hand carries the pull, following it within the
  // body's reach.
  GameObject* target = Child("ScrubberTarget", scrubberObject);
  auto* targetBody = target->AddComponent<engine::RigidBody2D>();
  targetBody->SetType(engine::BodyType::Kinematic);
  GameObject* hand = Child("ScrubberHand", scrubberObject);
  auto* handBody = hand->AddComponent<engine::RigidBody2D>();
  handBody->SetType(engine::BodyType::Kinematic);
  auto* pull = hand->AddComponent<engine::HingeJoint>();
  pull->SetConnectedBody(scrubRigid);
  scrubber->_scrubber = scrubRigid;
  scrubber->_mouseJoint = targetBody;
  scrubber->_hand = handBody;
  scrubber->MaxBodyDistanceFromCenter = ms::kScrubberBodyReach;
  scrubBody->SetActive(false);

  return scrubBody;
}

void BuildLine(purrkin::GameController* gc) {
  GameObject* line = GameObject::Create("DryingLine");
  line->transform().SetPosition(Vector3(ms::kLinePosition, 50));
  GameObject* lineSlide = Child("Line", line);
  gc->Hanger = lineSlide->AddComponent<purrkin::Hanger>();
  gc->Hanger->width = ms::kLineWidth;
  gc->Hanger->slotCount = ms::kLineSlots;
  AddSprite(lineSlide, SpritePath::kLineRope, 140);
}

void SetUpSpawning(purrkin::GameController* gc) {
  std::vector<std::string> templates;
  for (int coat = 0; coat < kCoatCount; ++coat) templates.push_back(PurrkinTemplatePath(coat));
  gc->SetPurrkinSpawn(Vector3(ms::kBowlCenter + ms::kSpawnOffset, 0), std::move(templates));
}

purrkin::GameController::SceneParts BuildEffects(purrkin::GameController* gc,
                                                 GameObject* controllerObject,
                                                 GameObject* bowlObject, GameObject* scrubBody) {
  // On the scrubber body, so the foam comes from where the scrubbing is.
  gc->Foam = AddEmitter(scrubBody, "Foam", SpritePath::kFoamBubble, {}, 0, 1.2f, true);
  gc->Foam->Main().playOnEnable = true;
  purrkin::GameController::SceneParts parts;
  parts.poof = AddEmitter(controllerObject, "Poof", SpritePath::kPoof, {}, 0, 0.6f, false);
  parts.trash = AddEmitter(controllerObject, "Trash", SpritePath::kPoof, {}, 0, 0.6f, false);
  parts.shine = AddEmitter(controllerObject, "Shine", SpritePath::kShine, {}, 0, 0.8f, false);
  parts.splash =
      AddEmitter(bowlObject, "Splash", SpritePath::kSplash, {0, 200, -50}, 80, 1.2f, false);
  parts.splash->Main().duration = 0.6f;
  return parts;
}

// The four music layers; only the base one starts audible.
void BuildMusic(purrkin::GameController* gc, GameObject* controllerObject) {
  using SongType = Vantrel::Song::SongType;
  const std::pair<const char*, SongType> layers[] = {{"Music/Base", SongType::Base},
                                                     {"Music/Add", SongType::Add},
                                                     {"Music/FasterBase", SongType::FasterBase},
                                                     {"Music/FasterAdd", SongType::FasterAdd}};
  for (const auto& [path, type] : layers) {
    GameObject* o = Child(path, controllerObject);
    auto* voice = o->AddComponent<engine::AudioVoice>();
    voice->SetClip(engine::Resources::Load<engine::AudioClip>(path));
    voice->SetVolume(type == SongType::Base ? 1.0f : 0.0f);
    voice->SetBus(engine::Bus::Music);
    o->AddComponent<Vantrel::Song>()->songType = type;
    gc->AddMusicLayer(voice);
  }
}

void BuildMainScene() {
  SetUpPlayLayers();
  engine::Physics::SetGravity(ms::kGravity);

  // Wider than the menus' base picture: the porthole's rim must show whole on a phone too.
  engine::Camera* camera = kit::MakeCamera(kit::kInk, ms::kPlayPicture);
  kit::MakeBackdrop();

  GameObject* controllerObject = GameObject::Create("GameController");
  auto* gc = controllerObject->AddComponent<purrkin::GameController>();
  gc->WashForce = ms::kWashForce;
  gc->PurrkinCleanDistance = ms::kCleanDistance;

  GameObject* bowlObject = BuildWasher(gc);
  BuildWater(gc, bowlObject);
  GameObject* scrubBody = BuildScrubber(gc);
  BuildLine(gc);
  SetUpSpawning(gc);
  purrkin::GameController::SceneParts parts =
      BuildEffects(gc, controllerObject, bowlObject, scrubBody);
  parts.letterboxer = camera->gameObject().Get<Vantrel::AutomaticLetterboxer>();
  gc->SetSceneParts(parts);
  BuildMusic(gc, controllerObject);

  BuildDispensers(gc);
  BuildSoapAndTowel();
  BuildUi(gc);
}

}  // namespace

std::string PurrkinTemplatePath(int coat) {
  return fmt::format("Purrkins/{0}", kCoatNames[coat]);
}
std::string HangingPurrkinTemplatePath(int coat) {
  return fmt::format("HangingPurrkins/{0}", kCoatNames[coat]);
}

void SetUpPlayLayers() {
  const int def = engine::Layers::kDefault, dirt = Layer("Dirt"), limb = Layer("Limb"),
            colliding = Layer("CollidingLimb"), none = Layer("NoCollide");
  for (int other = 0; other < engine::Layers::kCount; ++other) {
    // Nothing holds a lost purrkin; switched-off limbs, overlays and the UI touch nothing.
    engine::Physics::IgnoreLayerCollision(none, other);
    engine::Physics::IgnoreLayerCollision(limb, other);
    engine::Physics::IgnoreLayerCollision(dirt, other);
  }
  engine::Physics::IgnoreLayerCollision(def, def, false);
  engine::Physics::IgnoreLayerCollision(colliding, def, false);
  engine::Physics::IgnoreLayerCollision(colliding, colliding, false);
  // A falling sud passes through the lid, the line and the other suds, yet meets the touch
  // surface (which is on "Default") and may touch the washer's solid parts only in passing.
  const int sud = Layer(kEnteringSudLayer);
  for (int other = 0; other < engine::Layers::kCount; ++other)
    engine::Physics::IgnoreLayerCollision(sud, other, other != def);
}

void RegisterMainScene() {
  for (int coat = 0; coat < kCoatCount; ++coat) {
    engine::Resources::RegisterTemplate(PurrkinTemplatePath(coat),
                                        [coat] { return BuildPurrkin(coat); });
    engine::Resources::RegisterTemplate(HangingPurrkinTemplatePath(coat),
                                        [coat] { return BuildHangingPurrkin(coat); });
  }
  const char* const* blobArt[] = {SpritePath::kBlobBlue, SpritePath::kBlobPink};
  for (int pink = 0; pink < 2; ++pink)
    for (int v = 0; v < SpritePath::kBlobVariants; ++v)
      engine::Resources::RegisterTemplate(
          BlobTemplatePath(pink == 1, v),
          [art = blobArt[pink][v], v] { return BuildBlob(art, v); });
  engine::Resources::RegisterTemplate(kSoapSudTemplate, BuildSoapSud);
  engine::SceneManager::Register(kMainScene, BuildMainScene);
  // The music layers steer by the live director; outside the play scene there is none.
  Vantrel::MusicContext::SetProvider(
      []() -> Vantrel::MusicContext* { return purrkin::GameController::Instance.Get(); });
}

}  // namespace content
