#include "content/scenes/playground.h"

#include <string>

#include "content/art/art_paths.h"
#include "content/art/shaders.h"
#include "content/scenes/scene_kit.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "input/touch_button.h"
#include "menus/playground.h"
#include "platformer/collidables.h"
#include "platformer/platformer_behaviours.h"
#include "platformer/platformer_physics.h"
#include "presentation/blinking_graphic.h"
#include "presentation/outlined_text.h"
#include "presentation/platform_utils.h"
#include "presentation/step_interpolation.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PlaygroundArt;
using namespace kit;

// World layout: the mat spans the base picture's width above the Back button, the card above.
constexpr Vector2 kMatMin{10, 270};
constexpr float kFloorTop = kMatMin.y + P::kFloorThickness;
constexpr float kWallHeight = 700;
constexpr Vector2 kShelfMin{470, 386};
// The box stands clear of the wall by more than the purrkin is wide, so it can be pushed from
// either side.
constexpr Vector2 kBoxMin{66, kFloorTop};
constexpr Vector2 kPurrkinSize{44, 48};
constexpr Vector2 kPurrkinStart{122, kFloorTop};  // bottom-left corner
// The drawing of the washer purrkin at half size stands on the collider's bottom edge.
constexpr float kLookScale = 0.5f;
constexpr float kLegReach = 38;  // from the torso centre down to the paws, full size

// Feel: a brisk walk, a jump that needs its second half to reach the shelf.
constexpr float kWalkSpeed = 170;
// Speed squared over twice the gravity gives the rise: about 89 units under the held 900 and 53
// under the released 1500, so holding the button jumps higher.
constexpr float kJumpSpeed = 400;
// The soap box falls with this gravity too.
constexpr Vector2 kGravityReleased{0, -1500};
constexpr Vector2 kGravityHeld{0, -900};

// The object sits midway between the two corners, because the collider is given a size alone.
// LeftWall, from (-40, 270) to (10, 970), gets its centre at (-15, 620) and a size of 50 by 700.
GameObject* Solid(const std::string& name, Vector2 min, Vector2 max) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition((min + max) * 0.5f);
  o->AddComponent<engine::BoxCollider>()->SetSize(max - min);
  return o;
}

engine::SpriteRenderer* Picture(GameObject* o, const char* path, int order) {
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(SpriteAt(path));
  r->SetSortingOrder(order);
  return r;
}

Vantrel::PlatformerPhysics* Mover(GameObject* o, Vector2 size) {
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
  auto* physics = o->AddComponent<Vantrel::PlatformerPhysics>();
  physics->CollisionMask = engine::Layers::GetMask({"Default"});
  o->AddComponent<Vantrel::PlatformerVelocity>();
  return physics;
}

// The washer purrkin's parts, standing, at half size.
GameObject* PurrkinLook(GameObject* purrkin) {
  const PurrkinPaths& art = SpritePath::kPurrkin[static_cast<int>(Coat::Ginger)];
  const RagdollLayout& L = kRagdoll;
  GameObject* look =
      Child("Look", purrkin, Vector3(0, -kPurrkinSize.y * 0.5f + kLegReach * kLookScale, 0));
  look->transform().SetLocalScale({kLookScale, kLookScale, 1});
  struct Part {
    const char* name;
    Vector2 at;
    const char* sprite;
    int order;
  };
  const Part parts[] = {{"LegBackFar", L.legBackFar, art.legBackFar, 20},
                        {"LegFrontFar", L.legFrontFar, art.legFrontFar, 20},
                        {"Tail", L.tail, art.tail, 21},
                        {"LegBackNear", L.legBackNear, art.legBackNear, 21},
                        {"LegFrontNear", L.legFrontNear, art.legFrontNear, 21},
                        {"Torso", {0, 0}, art.torso, 22},
                        {"Head", L.head, art.head, 24}};
  for (const Part& p : parts) Picture(Child(p.name, look, Vector3(p.at, 0)), p.sprite, p.order);
  Picture(Child("Eyes", look->FindChild("Head"), Vector3(L.eyesOnHead, 0)), art.eyes, 25);
  // Made after the movement components, so it reads where each step left the purrkin.
  look->AddComponent<Vantrel::StepInterpolation>();
  return look;
}

purrkin::Playground::HeldButton TouchButton(GameObject* canvas, const std::string& name,
                                            const char* sprite, const char* control, Vector2 at) {
  const float s = P::kTouchButtonSize;
  engine::UiImage* image = MakeImage(canvas, name, sprite, at, {s, s});
  image->SetBlocksPointer(true);
  auto* button = image->gameObject().AddComponent<Vantrel::TouchButton>();
  button->_control = control;
  return {button, image};
}

// What the hint names: keys on the desktops, the round buttons where a finger plays (phones,
// tablets and the browser build, which is made for them).
constexpr Vantrel::BuildTarget kKeyboardTargets =
    Vantrel::BuildTarget::Windows | Vantrel::BuildTarget::Osx | Vantrel::BuildTarget::Linux;

}  // namespace

void BuildPlayground(GameObject* canvas) {
  GameObject* root = GameObject::Create("Playground");
  auto* playground = root->AddComponent<purrkin::Playground>();

  // The mat, its hill and the walls at the picture's edges.
  GameObject* mat = Solid("Mat", kMatMin, {kMatMin.x + P::kGroundSize.x, kFloorTop});
  GameObject* matPicture = Child("MatPicture", mat);
  matPicture->transform().SetPosition(kMatMin + P::kGroundSize * 0.5f);
  Picture(matPicture, SpritePath::kPlaygroundGround, 5);
  const float hillStart = kMatMin.x + P::kHillStart;
  const float hillTop = kFloorTop + P::kHillHeight;
  GameObject* hill = GameObject::Create("Hill");
  hill->AddComponent<engine::PolygonCollider>()->SetPath(
      0, {{hillStart, kFloorTop},
          {hillStart + P::kHillRamp, hillTop},
          {hillStart + P::kHillRamp + P::kHillTopWidth, hillTop},
          {hillStart + 2 * P::kHillRamp + P::kHillTopWidth, kFloorTop}});
  Solid("LeftWall", {kMatMin.x - 50, kMatMin.y}, {kMatMin.x, kMatMin.y + kWallHeight});
  const float right = kMatMin.x + P::kGroundSize.x;
  Solid("RightWall", {right, kMatMin.y}, {right + 50, kMatMin.y + kWallHeight});

  // The shelf: jump up through it, land on it, and drop back down past its end.
  GameObject* shelf = Solid("Shelf", kShelfMin, kShelfMin + P::kShelfSize);
  shelf->AddComponent<Vantrel::OneWayPlatformCollidable>();
  Picture(shelf, SpritePath::kPlaygroundShelf, 6);

  // The soap box: pushed along, and it falls when pushed off something.
  GameObject* box = GameObject::Create("SoapBox");
  box->transform().SetPosition(kBoxMin + P::kSoapBoxSize * 0.5f);
  Vantrel::PlatformerPhysics* boxPhysics = Mover(box, P::kSoapBoxSize);
  box->AddComponent<Vantrel::MovementTransferCollidable>();
  box->AddComponent<Vantrel::PlatformerConstantGravity>()->Gravity = kGravityReleased;
  GameObject* boxLook = Child("BoxLook", box);
  Picture(boxLook, SpritePath::kPlaygroundSoapBox, 7);
  boxLook->AddComponent<Vantrel::StepInterpolation>();

  GameObject* purrkin = GameObject::Create("PlayPurrkin");
  purrkin->transform().SetPosition(kPurrkinStart + kPurrkinSize * 0.5f);
  Vantrel::PlatformerPhysics* physics = Mover(purrkin, kPurrkinSize);
  auto* gravity = purrkin->AddComponent<Vantrel::PlatformerJumpGravity>();
  gravity->ButtonUpGravity = kGravityReleased;
  gravity->ButtonDownGravity = kGravityHeld;
  auto* jump = purrkin->AddComponent<Vantrel::PlatformerJump>();
  jump->Speed = kJumpSpeed;
  jump->JumpCount = 2;
  purrkin->AddComponent<Vantrel::PlatformerHorizontalMovement>()->Speed = kWalkSpeed;

  playground->Purrkin = physics;
  playground->Box = boxPhysics;
  playground->Look = PurrkinLook(purrkin);

  // The touch controls, in the band between the mat and the Back button, bound to the names the
  // movement reads; the keys do the same.
  playground->Buttons = {
      TouchButton(canvas, "LeftButton", SpritePath::kPlaygroundLeft, "left", {-250, -332}),
      TouchButton(canvas, "RightButton", SpritePath::kPlaygroundRight, "right", {-150, -332}),
      TouchButton(canvas, "JumpButton", SpritePath::kPlaygroundJump, "up", {230, -332})};
  const bool keys = Vantrel::PlatformUtils::CheckBuildTarget(kKeyboardTargets);
  MakeLabel(
      canvas, "PlaygroundHint",
      keys ? "Walk: arrows or A D\nJump: Space, twice!" : "Walk: the arrows\nJump: tap it twice!",
      22, {40, -332}, {280, 76});
  engine::Text* prompt = MakeLabel(canvas, "PlaygroundPrompt", "Try me!", 26,
                                   {kPurrkinStart.x - 320 + 22, kFloorTop + 95 - 568}, {160, 40},
                                   engine::Color::Hex(0xffffff));
  prompt->SetShader(kOutlineTextShader);
  auto* outline = prompt->gameObject().AddComponent<Vantrel::OutlinedText>();
  outline->m_size = 3;
  outline->m_glowColor = kInk;
  prompt->gameObject().AddComponent<Vantrel::BlinkingGraphic>()->_blinkInterval = 1.2f;
  playground->Prompt = &prompt->gameObject();
}

}  // namespace content
