#include "engine/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_cover.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Writes every pointer event it gets as "down 3", "drag 3", "up 3".
class Recorder : public Component, public IPointerHandler {
 public:
  std::vector<std::string> events;
  // Position of the latest event in screen pixels, with y growing downwards.
  Vector2 last;
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  void OnDrag(const PointerEvent& e) override { Add("drag", e); }

 private:
  void Add(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    last = e.position;
  }
};

using Events = std::vector<std::string>;

}  // namespace

class PointerRouterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both are installed on the world of this test's app, so every test starts with a router that
    // holds no presses.
    Physics::Install(app.world());
    PointerRouter::Install(app.world());
    // The camera shows world (0, 0)..(640, 1136): world x = screen x, world y = 1136 - screen y.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition(Vector3{320, 568, -100});
    // The size is half the visible height: 568 above and below the centre gives 1136 units, one
    // for each pixel of the screen.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(568);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    // Undone in the reverse order of set-up, and before the base teardown, while the app's world
    // can still be reached.
    PointerRouter::Uninstall(app.world());
    Physics::Uninstall(app.world());
    UiTest::TearDown();
  }

  // A 100 x 100 box collider centred on the screen point, at depth z.
  Recorder* MakeCollider(const char* name, Vector2 screen, float z, bool handler = true) {
    GameObject* o = GameObject::Create(name);
    // Flips y, as the world counts upwards: screen (100, 130) becomes world (100, 1006).
    o->transform().SetPosition(Vector3{screen.x, 1136 - screen.y, z});
    o->AddComponent<BoxCollider>()->SetSize({100, 100});
    // Without a handler the collider can still be hit, but nothing on it takes pointer events; the
    // caller then gets null.
    return handler ? o->AddComponent<Recorder>() : nullptr;
  }
  // A 100 x 100 UI image centred on the screen point.
  UiImage* MakePanel(const char* name, Vector2 screen, GameObject* parent = nullptr) {
    // The position is the lower left corner in canvas units, y up. For screen (100, 100) that is
    // (50, 986), which covers 50 to 150 on both screen axes.
    return MakeImage(name, parent ? parent : &canvas->gameObject(),
                     {screen.x - 50, 1136 - screen.y - 50}, {100, 100});
  }

  // Only queues the event. Nothing is delivered until a frame runs, so a whole gesture can be
  // queued and played within one frame.
  void Pointer(PointerInput::Type type, int id, Vector2 at) { Input::QueuePointer({type, id, at}); }
  void Press(int id, Vector2 at) { Pointer(PointerInput::Type::Down, id, at); }
  void Drag(int id, Vector2 at) { Pointer(PointerInput::Type::Move, id, at); }
  void Release(int id, Vector2 at) { Pointer(PointerInput::Type::Up, id, at); }

  Canvas* canvas = nullptr;
};

TEST_F(PointerRouterTest, PressGoesToTheUiAboveAColliderUnlessTheGraphicLetsItThrough) {
  Recorder* world = MakeCollider("Surface", {100, 100}, 0);
  UiImage* panel = MakePanel("Panel", {100, 100});
  auto* ui = panel->gameObject().AddComponent<Recorder>();

  Press(-1, {100, 100});
  Release(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(ui->events, (Events{"down -1", "up -1"}));
  EXPECT_TRUE(world->events.empty());

  // The panel keeps its recorder but is no longer hit at all, so the press falls through to the
  // collider and the panel's count stays at two.
  panel->SetBlocksPointer(false);
  Press(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(world->events, (Events{"down -1"}));
  EXPECT_EQ(ui->events.size(), 2u);
  EXPECT_EQ(world->last, (Vector2{100, 100}));  // screen position, as it came
}

TEST_F(PointerRouterTest, GraphicWithoutHandlerSwallowsThePress) {
  Recorder* world = MakeCollider("Surface", {100, 100}, 0);
  UiImage* darken = MakePanel("Darken", {100, 100});
  Press(0, {100, 100});
  Frames(1);
  EXPECT_TRUE(world->events.empty());
  // The graphic stops the press but has nothing to give it to, so no receiver is held for the
  // pointer.
  EXPECT_EQ(PointerRouter::Current()->CaptureOf(0), nullptr);
  Release(0, {100, 100});
  // Set before the frame runs. The queued release has no receiver to go to, so the surface sees
  // only the new press.
  darken->SetBlocksPointer(false);
  Press(0, {100, 100});
  Frames(1);
  EXPECT_EQ(world->events, (Events{"down 0"}));
}

TEST_F(PointerRouterTest, CanvasGroupThatDoesNotBlockRaycastsLetsPressesThrough) {
  Recorder* world = MakeCollider("Surface", {100, 100}, 0);
  MakePanel("Panel", {100, 100});
  // The group sits on the canvas object and covers everything below it, so the panel need not be
  // changed itself.
  canvas->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Press(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(world->events, (Events{"down -1"}));
}

TEST_F(PointerRouterTest, NearestColliderWithAHandlerTakesThePress) {
  // All four boxes cover (100, 100). The camera looks from z = -100, so a smaller z is nearer.
  Recorder* far = MakeCollider("Far", {100, 130}, 10);
  Recorder* near = MakeCollider("Near", {120, 100}, -5);
  // The nearest of all, but with no handler on it. It must be passed over rather than swallow the
  // press as a UI graphic does.
  MakeCollider("NearestButDeaf", {100, 100}, -20, false);
  Recorder* middle = MakeCollider("Middle", {80, 100}, 0);
  Press(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(near->events, (Events{"down -1"}));
  EXPECT_TRUE(far->events.empty());
  EXPECT_TRUE(middle->events.empty());
  // Where only the far one lies, it takes the press.
  Press(1, {100, 170});
  Frames(1);
  EXPECT_EQ(far->events, (Events{"down 1"}));
}

TEST_F(PointerRouterTest, HandlerUpTheParentsOfTheColliderTakesThePress) {
  GameObject* parent = GameObject::Create("Purrkin");
  auto* handler = parent->AddComponent<Recorder>();
  GameObject* limb = GameObject::Create("Limb", parent);
  limb->transform().SetPosition(Vector3{300, 1136 - 300.0f, 0});
  limb->AddComponent<CircleCollider>()->SetRadius(30);
  Press(-1, {310, 300});
  Frames(1);
  EXPECT_EQ(handler->events, (Events{"down -1"}));
  // The receiver held is the parent that has the handler, not the limb whose collider was hit. The
  // point is 10 units from the centre, inside the radius of 30.
  EXPECT_EQ(PointerRouter::Current()->CaptureOf(-1), parent);
}

TEST_F(PointerRouterTest, DragsAndReleaseFollowThePress) {
  Recorder* a = MakeCollider("A", {100, 100}, 0);
  Recorder* b = MakeCollider("B", {400, 400}, 0);
  Press(-1, {100, 100});
  Drag(-1, {250, 250});
  Drag(-1, {400, 400});
  Release(-1, {400, 400});
  Frames(1);
  // The last drag and the release happen over B, yet A gets them because A took the press.
  EXPECT_EQ(a->events, (Events{"down -1", "drag -1", "drag -1", "up -1"}));
  EXPECT_EQ(a->last, (Vector2{400, 400}));
  EXPECT_TRUE(b->events.empty());
  // A mouse moving with no button held drags nothing.
  Drag(-1, {100, 100});
  // The release has let A go, so this move finds no receiver.
  Frames(1);
  EXPECT_EQ(a->events.size(), 4u);
}

TEST_F(PointerRouterTest, TwoFingersDriveTwoHandlersIndependently) {
  Recorder* left = MakeCollider("Left", {100, 500}, 0);
  UiImage* rightPanel = MakePanel("Right", {500, 500});
  auto* right = rightPanel->gameObject().AddComponent<Recorder>();
  Press(3, {100, 500});
  Press(4, {500, 500});
  // The fingers swap sides while held, which would mix up the events if they went by position
  // instead of by pointer id.
  Drag(3, {500, 500});
  Drag(4, {100, 500});
  Release(3, {500, 500});
  Frames(1);
  EXPECT_EQ(left->events, (Events{"down 3", "drag 3", "up 3"}));
  EXPECT_EQ(right->events, (Events{"down 4", "drag 4"}));
  // Finger 3 is up but finger 4 is still held from the frame before, and must keep its receiver
  // across frames.
  Drag(4, {120, 500});
  Release(4, {120, 500});
  Frames(1);
  EXPECT_EQ(right->events, (Events{"down 4", "drag 4", "drag 4", "up 4"}));
  EXPECT_EQ(left->events.size(), 3u);
}

TEST_F(PointerRouterTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  auto* under = MakePanel("Under", {100, 100})->gameObject().AddComponent<Recorder>();
  // Same place and same parent as the panel before it; being the later sibling puts it on top.
  auto* over = MakePanel("Over", {100, 100})->gameObject().AddComponent<Recorder>();
  Press(-1, {100, 100});
  Release(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(over->events.size(), 2u);
  EXPECT_TRUE(under->events.empty());

  // A canvas with a higher sorting order wins even when it was made first... and so does one
  // made later with the same order.
  Canvas* top = MakeCanvas("Top", 5);
  auto* onTop =
      MakePanel("OnTop", {100, 100}, &top->gameObject())->gameObject().AddComponent<Recorder>();
  Press(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(onTop->events, (Events{"down -1"}));
  canvas->SetSortingOrder(10);
  // This release ends the press that the top canvas took and does not go to the canvas now in
  // front. Only the new press does, which makes 2 + 1 = 3 events there.
  Release(-1, {100, 100});
  Press(-1, {100, 100});
  Frames(1);
  EXPECT_EQ(over->events.size(), 3u);
}

TEST_F(PointerRouterTest, HandlerDestroyedDuringAPressGetsNothingMore) {
  Recorder* a = MakeCollider("A", {100, 100}, 0);
  Press(-1, {100, 100});
  Frames(1);
  GameObject::Destroy(&a->gameObject());
  Frames(1);
  Drag(-1, {110, 110});
  Release(-1, {110, 110});
  Frames(1);
  // The drag and release had no living receiver. The recorder went with its object, so only the
  // router can be asked here.
  EXPECT_EQ(PointerRouter::Current()->CaptureOf(-1), nullptr);
}

class ButtonTest : public PointerRouterTest {
 protected:
  void SetUp() override {
    PointerRouterTest::SetUp();
    image = MakePanel("PlayButton", {300, 300});
    button = image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    button->onRefused.AddListener([this] { ++refusals; });
    // A label over the button catches the press; the button above it in the tree takes it.
    auto* label = MakeUi("Label", &image->gameObject(), {0, 0}, {1, 1}, {}, {});
    label->gameObject().AddComponent<UiImage>();
  }
  void Tap(Vector2 down, Vector2 up, int id = -1) {
    Press(id, down);
    Release(id, up);
    Frames(1);
  }
  UiImage* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  int refusals = 0;
};

TEST_F(ButtonTest, ClicksOnAReleaseInsideIt) {
  // The button spans 250 to 350 on both axes, so (320, 280) is still inside: a click does not need
  // the same point twice.
  Tap({300, 300}, {320, 280});
  EXPECT_EQ(clicks, 1);
  // Pressed on it, released off it: no click.
  Tap({300, 300}, {500, 500});
  EXPECT_EQ(clicks, 1);
  // Pressed elsewhere, released on it: no click either.
  Tap({500, 500}, {300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableOrDisabledButtonsTakeNoClick) {
  // Only a button shut on its own says so when pressed (a locked level answers); one shut by a
  // group or switched off stays silent.
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true switches the button off
    int refusedPerPress;
  } cases[] = {
      {"interactable", [this](bool off) { button->SetInteractable(!off); }, 1},
      {"group",
       [this](bool off) {
         auto* g = canvas->gameObject().Get<CanvasGroup>();
         if (!g) g = canvas->gameObject().AddComponent<CanvasGroup>();
         g->SetInteractable(!off);
       },
       0},
      {"component", [this](bool off) { button->SetEnabled(!off); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    Tap({300, 300}, {300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, c.refusedPerPress);
    EXPECT_FALSE(button->Submit());
    EXPECT_EQ(refusals, 2 * c.refusedPerPress);
    EXPECT_FALSE(PointerRouter::ClickButton("PlayButton"));
    c.set(false);
    Tap({300, 300}, {300, 300});
    EXPECT_TRUE(button->Submit());
    EXPECT_EQ(clicks, 2);
    clicks = 0;
    refusals = 0;
  }
}

TEST_F(ButtonTest, TintsItsTargetGraphicByState) {
  button->SetColors(Color::White(), Color::Hex(0x808080), Color::Hex(0x404040, 0.5f));
  Frames(1);
  EXPECT_EQ(image->Tint(), Color::White());
  Press(-1, {300, 300});
  Frames(1);
  EXPECT_EQ(image->Tint(), Color::Hex(0x808080));
  Release(-1, {300, 300});
  Frames(1);
  EXPECT_EQ(image->Tint(), Color::White());
  canvas->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
  Frames(1);
  EXPECT_EQ(image->Tint(), Color::Hex(0x404040, 0.5f));
  // The tint multiplies the colour the graphic draws with; its own colour stays.
  EXPECT_EQ(image->GetColor(), Color::White());
  // The mesh holds the product in bytes: white times the tint is the tint itself.
  EXPECT_EQ(image->Mesh()[0].color, Color32::From(Color::Hex(0x404040, 0.5f)));
}

TEST_F(ButtonTest, TheMouseOverAButtonTintsItUntilItLeavesOrPresses) {
  Frames(1);
  // A move with the mouse id and no button held drags nothing, but it does tell the router what
  // lies under the mouse.
  Drag(PointerRouter::kMousePointerId, {300, 300});
  Frames(1);
  EXPECT_TRUE(button->IsHovered());
  EXPECT_EQ(image->Tint(), button->HoveredColor());
  // Pressed shows pressed; released under the mouse, hovered again.
  Press(-1, {300, 300});
  Frames(1);
  EXPECT_EQ(image->Tint(), button->PressedColor());
  Release(-1, {300, 300});
  Frames(1);
  EXPECT_EQ(image->Tint(), button->HoveredColor());
  Drag(PointerRouter::kMousePointerId, {600, 600});
  Frames(1);
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(image->Tint(), button->NormalColor());
  // A finger moving without a press is over nothing: no hover from touches.
  Drag(0, {300, 300});
  Frames(1);
  EXPECT_FALSE(button->IsHovered());
  // A shut button shows shut, hovered or not.
  Drag(PointerRouter::kMousePointerId, {300, 300});
  button->SetInteractable(false);
  Frames(1);
  EXPECT_EQ(image->Tint(), button->DisabledColor());
}

TEST_F(ButtonTest, ScenarioCodeClicksAButtonByNameThroughTheRouter) {
  // No frame runs between this call and the count below, so the press, the release and the click
  // all happen inside it.
  EXPECT_TRUE(PointerRouter::ClickButton("PlayButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);  // its own counting listener is gone again
  Rect r = image->RectTransform()->ScreenRect();
  EXPECT_EQ(r, (Rect{250, 250, 100, 100}));

  // Something above the button takes the press, as it would take a player's.
  MakePanel("Cover", {300, 300});
  // The cover is a later sibling at the same place, so it lies on top and stops the press; false
  // reports that no click came of it.
  EXPECT_FALSE(PointerRouter::ClickButton("PlayButton"));
  EXPECT_EQ(clicks, 1);

  LogCapture log;
  EXPECT_FALSE(PointerRouter::ClickButton("NoSuchButton"));
  EXPECT_EQ(PointerRouter::FindButton("NoSuchButton"), nullptr);
}

TEST_F(ButtonTest, ScreenCoverDrawsAboveEveryCanvasAndLetsPressesThrough) {
  ScreenCover cover = ScreenCover::Create("Fader", Color::Black());
  std::vector<Canvas*> sorted = Canvas::AllSorted();
  // The list runs from the lowest canvas to the highest, so the last one is drawn on top.
  EXPECT_EQ(sorted.back(), cover.canvas);
  ExpectRect(cover.image->RectTransform()->ScreenRect(), {0, 0, 640, 1136});
  Tap({300, 300}, {300, 300});
  EXPECT_EQ(clicks, 1);
  // The cover has to follow the screen to a new size and shape, or it would leave a strip
  // uncovered.
  Screen::Set(1000, 500, 96);
  ExpectRect(cover.image->RectTransform()->ScreenRect(), {0, 0, 1000, 500});
}

// A pointer position that is not a number reaches nothing; the release of a pointer that went
// down still lets go, off the screen so it clicks nothing.
TEST_F(PointerRouterTest, NonFinitePointerPositionsAreDroppedAndTheReleaseStillLetsGo) {
  Recorder* world = MakeCollider("Surface", {100, 100}, 0);
  const float kBad[] = {std::nanf(""), INFINITY, -INFINITY};
  for (float bad : kBad) {
    // Each bad value starts with an empty list and a fresh log capture, so the counts below belong
    // to this round alone.
    world->events.clear();
    LogCapture capture;
    Press(0, {bad, 100});
    Frames(1);
    EXPECT_TRUE(world->events.empty()) << bad;
    // A proper press must work straight after the dropped one, which shows that the dropped one
    // left nothing held.
    Press(0, {100, 100});
    Drag(0, {100, bad});
    Frames(1);
    Release(0, {bad, bad});
    Frames(1);
    // The drag in between is missing because its position was bad, but the release still arrives,
    // or the pointer would stay held for good.
    EXPECT_EQ(world->events, (Events{"down 0", "up 0"})) << bad;
    EXPECT_EQ(world->last, (Vector2{-1, -1})) << bad;
    // One message for each dropped position: the first press, the drag and the release.
    EXPECT_EQ(capture.Count("non-finite position"), 3) << bad;
    EXPECT_EQ(PointerRouter::Current()->CaptureOf(0), nullptr);
  }
}
