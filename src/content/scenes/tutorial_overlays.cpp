#include "content/scenes/tutorial_overlays.h"

#include <string_view>

#include "content/art/art_paths.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"
#include "tutorials/after_cleanse_tutorial.h"
#include "tutorials/detergent1_tutorial.h"
#include "tutorials/detergent2_swirl_tutorial.h"
#include "tutorials/detergent2_tutorial.h"
#include "tutorials/detergent_swirl_tutorial.h"
#include "tutorials/explode_tutorial.h"
#include "tutorials/hint_anchor.h"
#include "tutorials/space_tutorial.h"
#include "tutorials/stinky_tutorial.h"
#include "tutorials/swipe_dry_tutorial.h"
#include "tutorials/swipe_dry_tutorial2.h"
#include "tutorials/tap_dry_tutorial.h"
#include "tutorials/tap_dry_tutorial2.h"
#include "tutorials/wait_tutorial.h"
#include "tutorials/wash_progress.h"
#include "tutorials/wash_tutorial.h"
#include "tutorials/wash_tutorial2.h"

namespace content {

using engine::GameObject;
using engine::Vector2;
using Motion = purrkin::HintAnchor::Motion;
namespace ms = main_scene;

namespace {

using kit::Child;

constexpr int kTextSize = 30;
constexpr int kProgressSize = 25;
constexpr int kHighlightOrder = 210;
// The band under the bowl: every window shape shows it, and the wave-0 line above stays clear.
constexpr Vector2 kLowPanel{320, 58};
constexpr Vector2 kWidePanel{560, 126};
// Narrower, between the detergent buttons in the lower corners.
constexpr Vector2 kNarrowPanel{500, 126};
// Just under the line's hanging purrkins, over the bowl's rim.
constexpr Vector2 kUnderLinePanel{320, 770};
// Across the hanging purrkins' bodies, where a swipe collects them.
constexpr Vector2 kSwipeRow{320, 900};
constexpr const char* kDetergent1 = "Detergent1Button";
constexpr const char* kDetergent2 = "Detergent2Button";
// Where the detergent buttons stand on a phone held upright, should a button not be found.
constexpr Vector2 kDetergent1Corner{10, -70};
constexpr Vector2 kDetergent2Corner{630, -70};

Vector2 Corner(const char* button) {
  return std::string_view(button) == kDetergent1 ? kDetergent1Corner : kDetergent2Corner;
}

purrkin::HintAnchor* Anchor(GameObject* o, Vector2 world, const char* button = "") {
  auto* a = o->AddComponent<purrkin::HintAnchor>();
  a->worldPoint = world;
  a->button = button;
  return a;
}

// The overlay's root: the whole canvas, faded by its canvas group, never catching a pointer.
template <typename T>
T* Overlay(GameObject* canvas, const char* name) {
  GameObject* o = Child(name, canvas);
  kit::Fill(o);
  auto* group = o->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  group->SetAlpha(0);
  return o->AddComponent<T>();
}

// A speech-bubble panel with the lesson's words, kept at a world point; a picture, when given,
// sits at the left end of the bubble with the words beside it.
engine::UiImage* Panel(engine::Component* lesson, const char* text, Vector2 at, Vector2 size,
                       const char* picture = nullptr) {
  engine::UiImage* panel =
      kit::MakeImage(&lesson->gameObject(), "Panel", SpritePath::kHintPanel, {}, size, {0, 0});
  panel->SetType(engine::ImageType::Sliced);
  Anchor(&panel->gameObject(), at);
  // The bubble's tail takes the lowest part of the sprite: the words sit above it.
  Vector2 textAt{0, 12}, textSize = size - Vector2{44, 48};
  if (picture) {
    constexpr float kPicture = 78;
    engine::UiImage* image =
        kit::MakeImage(&panel->gameObject(), "Picture", picture,
                       {-size.x / 2 + 22 + kPicture / 2, 12}, {kPicture, kPicture});
    image->SetPreserveAspect(true);
    textAt.x += (kPicture + 8) / 2;
    textSize.x -= kPicture + 8;
  }
  engine::Text* label =
      kit::MakeLabel(&panel->gameObject(), "Text", text, kTextSize, textAt, textSize);
  label->SetWrap(true);
  return panel;
}

// The first washing lesson's bubble: one line of words over the progress line that counts the
// cats still dirty and answers a tap the line refuses.
void WashPanel(engine::Component* lesson, const char* text) {
  engine::UiImage* panel = kit::MakeImage(&lesson->gameObject(), "Panel", SpritePath::kHintPanel,
                                          {}, kWidePanel, {0, 0});
  panel->SetType(engine::ImageType::Sliced);
  Anchor(&panel->gameObject(), kLowPanel);
  const float width = kWidePanel.x - 44;
  kit::MakeLabel(&panel->gameObject(), "Text", text, kTextSize, {0, 31}, {width, 40});
  engine::Text* progress =
      kit::MakeLabel(&panel->gameObject(), "Progress", "", kProgressSize, {0, -8}, {width, 34});
  progress->gameObject().AddComponent<purrkin::WashProgress>();
}

purrkin::HintAnchor* Picture(engine::Component* lesson, const char* name, const char* sprite,
                             Vector2 size, Vector2 at, const char* button = "") {
  engine::UiImage* image = kit::MakeImage(&lesson->gameObject(), name, sprite, {}, size, {0, 0});
  image->SetPreserveAspect(true);
  return Anchor(&image->gameObject(), at, button);
}

// A hand going round the bowl the way the load turns.
void StirringHand(engine::Component* lesson) {
  purrkin::HintAnchor* hand =
      Picture(lesson, "Hand", SpritePath::kHintHand, {80, 100}, ms::kBowlCenter);
  hand->motion = Motion::Orbit;
  hand->size = 170;
  hand->speed = 0.35f;
  // The fingertip, not the wrist, traces the circle.
  hand->offset = {0, -40};
}

// An arrow bobbing just above a detergent button, pointing down at it.
void ArrowAt(engine::Component* lesson, const char* button) {
  purrkin::HintAnchor* arrow =
      Picture(lesson, "Arrow", SpritePath::kHintArrow, {70, 88}, Corner(button), button);
  arrow->offset = {0, 105};
  arrow->motion = Motion::Bob;
  arrow->direction = {0, 1};
  arrow->size = 18;
  arrow->speed = 1.2f;
}

engine::ParticleSystem* Emitter(const char* name, const char* sprite) {
  GameObject* o = GameObject::Create(name);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->SetSprite(kit::SpriteAt(sprite));
  ps->SetSortingOrder(kHighlightOrder);
  auto& m = ps->Main();
  m.looping = true;
  m.playOnEnable = true;
  m.spreadDegrees = 360;
  m.endAlpha = 0;
  return ps;
}

// Sparkles trailing a point that circles the bowl with the hand.
engine::ParticleSystem* BowlHighlight(const char* name) {
  engine::ParticleSystem* ps = Emitter(name, SpritePath::kSparkle);
  auto& m = ps->Main();
  m.rateOverTime = 40;
  m.startLifetime = {0.6f, 1.0f};
  m.startSpeed = {10, 40};
  m.startSize = {16, 30};
  m.endSizeFactor = 0.3f;
  m.shape = engine::EmitShape::Circle;
  m.shapeRadius = 24;
  purrkin::HintAnchor* a = Anchor(&ps->gameObject(), ms::kBowlCenter);
  a->motion = Motion::Orbit;
  a->size = 170;
  a->speed = 0.35f;
  return ps;
}

// A halo of sparkles round a detergent button.
engine::ParticleSystem* ButtonHighlight(const char* name, const char* button) {
  engine::ParticleSystem* ps = Emitter(name, SpritePath::kSparkle);
  auto& m = ps->Main();
  m.rateOverTime = 30;
  m.startLifetime = {0.5f, 0.8f};
  m.startSpeed = {80, 140};
  m.startSize = {16, 28};
  m.shape = engine::EmitShape::Circle;
  m.shapeRadius = 45;
  Anchor(&ps->gameObject(), Corner(button), button);
  return ps;
}

// A shimmer over the whole row of hanging purrkins. The play scene's own swipe hint already
// sweeps a hand there whenever one is dry, so the lesson adds no second hand.
engine::ParticleSystem* LineHighlight(const char* name) {
  engine::ParticleSystem* ps = Emitter(name, SpritePath::kSparkle);
  auto& m = ps->Main();
  m.rateOverTime = 45;
  m.startLifetime = {0.5f, 0.9f};
  m.startSpeed = {10, 30};
  m.startSize = {14, 26};
  m.shape = engine::EmitShape::Box;
  m.shapeRadius = ms::kLineWidth / 2;
  m.shapeHeight = 60;
  Anchor(&ps->gameObject(), kSwipeRow);
  return ps;
}

// One shine per clean purrkin, set by the tap lessons twice a second.
engine::ParticleSystem* Markers(const char* name) {
  engine::ParticleSystem* ps = Emitter(name, SpritePath::kShine);
  auto& m = ps->Main();
  m.rateOverTime = 0;
  m.playOnEnable = false;
  m.startLifetime = 0.6f;
  m.startSpeed = 0;
  m.startSize = 150;
  m.endSizeFactor = 0.6f;
  m.shape = engine::EmitShape::Point;
  // A ring lives a little longer than the half second between two, so each clean purrkin of a
  // full washer has at most two at once: room for them is made now, not while the lesson shows.
  ps->Reserve(2 * 32);
  return ps;
}

}  // namespace

void BuildTutorials(GameObject* canvas) {
  auto* wash = Overlay<purrkin::WashTutorial>(canvas, "WashTutorial");
  WashPanel(wash, "Drag round the bowl to stir!");
  StirringHand(wash);
  wash->System = BowlHighlight("WashHighlight");

  auto* tap = Overlay<purrkin::TapDryTutorial>(canvas, "TapDryTutorial");
  Panel(tap, "Tap a sparkling clean cat to hang it up to dry", kLowPanel, kWidePanel);
  tap->Particles = Markers("TapDryMarkers");

  auto* space = Overlay<purrkin::SpaceTutorial>(canvas, "SpaceTutorial");
  Panel(space, "Line full! Wait for them to dry, then collect them", kLowPanel, kWidePanel,
        SpritePath::kLinePeg);

  auto* wait = Overlay<purrkin::WaitTutorial>(canvas, "WaitTutorial");
  Panel(wait, "Now wait a moment while they drip dry...", kUnderLinePanel, {520, 126},
        SpritePath::kDrop);

  auto* swipe = Overlay<purrkin::SwipeDryTutorial>(canvas, "SwipeDryTutorial");
  Panel(swipe, "Swipe across the dry cats to drop them in the basket",
        kUnderLinePanel - Vector2{0, 75}, {540, 126});
  swipe->System = LineHighlight("SwipeDryHighlight");

  auto* tap2 = Overlay<purrkin::TapDryTutorial2>(canvas, "TapDryTutorial2");
  Panel(tap2, "Tap the clean cats to hang them up", kLowPanel, kWidePanel);
  tap2->Particles = Markers("TapDry2Markers");

  auto* swipe2 = Overlay<purrkin::SwipeDryTutorial2>(canvas, "SwipeDryTutorial2");
  Panel(swipe2, "Swipe the dry cats into the basket", kUnderLinePanel - Vector2{0, 75}, {480, 126});
  swipe2->System = LineHighlight("SwipeDry2Highlight");

  auto* wash2 = Overlay<purrkin::WashTutorial2>(canvas, "WashTutorial2");
  Panel(wash2, "Keep stirring until every cat sparkles", kLowPanel, kWidePanel);
  StirringHand(wash2);
  wash2->System = BowlHighlight("Wash2Highlight");

  auto* det1 = Overlay<purrkin::Detergent1Tutorial>(canvas, "Detergent1Tutorial");
  Panel(det1, "Tap the blue soap for a cleaning boost!", kLowPanel, kNarrowPanel,
        SpritePath::kDetergentButtonBlue);
  ArrowAt(det1, kDetergent1);
  det1->System = ButtonHighlight("Detergent1Highlight", kDetergent1);

  auto* swirl = Overlay<purrkin::DetergentSwirlTutorial>(canvas, "DetergentSwirlTutorial");
  Panel(swirl, "Stir fast to swirl the soap through the cats!", kLowPanel, kNarrowPanel);
  StirringHand(swirl);
  swirl->System = BowlHighlight("DetergentSwirlHighlight");

  auto* explode = Overlay<purrkin::ExplodeTutorial>(canvas, "ExplodeTutorial");
  // No picture: the advice takes the whole bubble.
  Panel(explode, "Too many cats! Stir hard, then hang the clean ones", kLowPanel, kWidePanel);

  auto* stinky = Overlay<purrkin::StinkyTutorial>(canvas, "StinkyTutorial");
  engine::UiImage* stinkyPanel = Panel(stinky, "Green fumes mean stinky: scrub extra hard!",
                                       kLowPanel, kWidePanel, SpritePath::kPurrkin[1].head);
  kit::MakeImage(&stinkyPanel->gameObject(), "Stink", SpritePath::kStink,
                 {-kWidePanel.x / 2 + 96, 40}, {44, 44});

  auto* det2 = Overlay<purrkin::Detergent2Tutorial>(canvas, "Detergent2Tutorial");
  Panel(det2, "Stinky cats? Tap the pink soap!", kLowPanel, kNarrowPanel,
        SpritePath::kDetergentButtonPink);
  ArrowAt(det2, kDetergent2);
  det2->System = ButtonHighlight("Detergent2Highlight", kDetergent2);

  auto* swirl2 = Overlay<purrkin::Detergent2SwirlTutorial>(canvas, "Detergent2SwirlTutorial");
  Panel(swirl2, "Swirl until no cat is stinky any more", kLowPanel, kNarrowPanel);
  StirringHand(swirl2);
  swirl2->System = BowlHighlight("Detergent2SwirlHighlight");

  auto* after = Overlay<purrkin::AfterCleanseTutorial>(canvas, "AfterCleanseTutorial");
  Panel(after, "Stink gone! Now tap the blue soap", kLowPanel, kNarrowPanel,
        SpritePath::kDetergentButtonBlue);
  ArrowAt(after, kDetergent1);
  after->System = ButtonHighlight("AfterCleanseHighlight", kDetergent1);
}

}  // namespace content
