// The SDL back end's input path, fed through SDL's own queue (SDL_PushEvent) on the offscreen
// video driver: what reaches engine::Input is what a player's mouse, fingers and keys gave.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/sdl_platform.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 400;

// Gives one event as text such as "down 0 100,200", so that a failed comparison prints readable
// lists. The casts drop the fraction: 139.9 reads as 139.
std::string Describe(const PointerInput& p) {
  const char* type = p.type == PointerInput::Type::Down ? "down"
                     : p.type == PointerInput::Type::Up ? "up"
                                                        : "move";
  return std::string(type) + " " + std::to_string(p.pointerId) + " " +
         std::to_string(static_cast<int>(p.position.x)) + "," +
         std::to_string(static_cast<int>(p.position.y));
}

using Pointers = std::vector<std::string>;

class SdlInputTest : public EngineTest {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    options.vsync = false;
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test works on a
    // window that failed to open.
    if (!platform.Open(options))
      GTEST_SKIP() << "No window through SDL's offscreen driver: " << platform.Error();
    platform.PollEvents();  // the window's own events
    Input::TakePointerEvents();
  }

  // SDL copies the event into its queue, so the address of this by-value parameter is enough.
  // SDL_PushEvent returns 1 only when the event was queued. A failed ASSERT leaves Push, not the
  // calling test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  static void MouseButton(bool down, int x, int y, Uint32 which = 0,
                          Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  // SDL gives finger places as fractions of the window from 0 to 1, unlike the pixels of mouse
  // events. The touch device is the same for each call, so fingers differ by fingerId alone.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // Sets the keycode and leaves the scancode zero, so the key has to be recognised by its sym.
  static void KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    Push(e);
  }

  // Moves SDL's queue into Input, then takes the pointer events in order. Taking empties the list,
  // so a second Poll holds just what was pushed since the first.
  Pointers Poll() {
    platform.PollEvents();
    Pointers out;
    for (const PointerInput& p : Input::TakePointerEvents()) out.push_back(Describe(p));
    return out;
  }

  SdlPlatform platform;
};

}  // namespace

TEST_F(SdlInputTest, MouseIsPointerMinusOneAndTouchesAlsoSentAsMouseCountOnce) {
  ASSERT_EQ(Screen::Width(), kWidth);
  ASSERT_EQ(Screen::Height(), kHeight);
  MouseButton(true, 10, 20);
  MouseMove(30, 40);
  MouseButton(true, 30, 40, 0, SDL_BUTTON_RIGHT);  // only the left button presses
  MouseButton(false, 30, 40);
  EXPECT_EQ(Poll(), (Pointers{"down -1 10,20", "move -1 30,40", "up -1 30,40"}));

  // A touch that the system also reports as mouse input: the mouse copies carry
  // SDL_TOUCH_MOUSEID and are dropped, the finger is taken once.
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  // Placed where the finger is, 0.5 of 200 and 0.25 of 400; were the copy let through, the list
  // would hold a "down -1 100,100" as well.
  MouseButton(true, 100, 100, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
  MouseMove(50, 200, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
  MouseButton(false, 50, 200, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Poll(), (Pointers{"down 0 100,100", "move 0 50,200", "up 0 50,200"}));
}

TEST_F(SdlInputTest, EachFingerKeepsItsIdAndANewFingerTakesTheSmallestFreeOne) {
  Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 1002, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 1002, 0.8f, 0.8f);
  Finger(SDL_FINGERMOTION, 1001, 0.2f, 0.2f);
  Finger(SDL_FINGERUP, 1001, 0.2f, 0.2f);
  Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);  // the first id is free again
  Finger(SDL_FINGERMOTION, 1002, 0.7f, 0.7f);
  Finger(SDL_FINGERMOTION, 4242, 0.5f, 0.5f);  // never went down: no pointer of ours
  Finger(SDL_FINGERUP, 4242, 0.5f, 0.5f);
  EXPECT_EQ(Poll(), (Pointers{"down 0 20,40", "down 1 180,360", "move 1 160,320", "move 0 40,80",
                              "up 0 40,80", "down 0 100,200", "move 1 140,280"}));
  Finger(SDL_FINGERUP, 1002, 0.7f, 0.7f);
  Finger(SDL_FINGERUP, 1003, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f);  // a reused SDL id after its release starts afresh
  EXPECT_EQ(Poll(), (Pointers{"up 1 140,280", "up 0 100,200", "down 0 100,200"}));
}

// A flood of input cannot hold up a frame: a frame takes at most kMaxEventsPerFrame of SDL's
// events (the rest wait for the next frames), a run of moves of one pointer reaches the game as
// its last move, and a quit is answered at once however much input waits before it.
TEST_F(SdlInputTest, AFloodIsTakenAFrameAtATimeWithMovesMergedAndAQuitAnsweredAtOnce) {
  MouseButton(true, 1, 1);
  const int moves = SdlPlatform::kMaxEventsPerFrame * 2;
  for (int i = 0; i < moves; ++i) MouseMove(10 + i % 100, 20);
  MouseButton(false, 5, 5);
  // The first frame: the press and the moves it had room for, as one move.
  EXPECT_EQ(Poll(), (Pointers{"down -1 1,1", "move -1 32,20"}));
  EXPECT_EQ(platform.MergedMoves(), SdlPlatform::kMaxEventsPerFrame - 2);
  EXPECT_EQ(Poll(), (Pointers{"move -1 56,20"}));
  EXPECT_EQ(Poll(), (Pointers{"move -1 57,20", "up -1 5,5"}));
  EXPECT_EQ(Poll(), Pointers{});
  EXPECT_FALSE(platform.QuitRequested());

  for (int i = 0; i < moves; ++i) MouseMove(i % 50, 7);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Poll();
  EXPECT_TRUE(platform.QuitRequested());
}

TEST_F(SdlInputTest, KeysMapOntoTheGamesKeysAndRepeatsAreNotNewPresses) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // Two pairs of SDL keys share one game key, so each round below must release its key before the
  // next begins.
  const Case cases[] = {{SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Escape},
                        {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},
                        {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},
                        {SDLK_SPACE, Key::Space},     {SDLK_RETURN, Key::Return},
                        {SDLK_KP_ENTER, Key::Return}, {SDLK_p, Key::P}};
  for (const Case& c : cases) {
    KeyEvent(true, c.sdl);
    platform.PollEvents();
    // BeginFrame follows the poll because GetKeyDown and GetKeyUp answer for the frame it starts.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    // Repeat and release go into one frame: were the repeat taken as a press, GetKeyDown would be
    // true beside GetKeyUp.
    KeyEvent(true, c.sdl, true);  // the key held: SDL repeats it
    KeyEvent(false, c.sdl);
    platform.PollEvents();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
  }
  // A key the game has no use for reaches nothing.
  KeyEvent(true, SDLK_z);
  platform.PollEvents();
  Input::BeginFrame();
  for (const Case& c : cases) EXPECT_FALSE(Input::GetKey(c.key));
}

TEST_F(SdlInputTest, F11TogglesFullScreenAndStillReachesTheGame) {
  bool before = platform.Fullscreen();
  KeyEvent(true, SDLK_F11);
  KeyEvent(false, SDLK_F11);
  platform.PollEvents();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  // Press and release were both sent, so this also shows that only one of them toggles: two
  // toggles would end where they began.
  EXPECT_NE(platform.Fullscreen(), before);
}

// A window with a minimum opens at least that large and cannot be sized under it; an offscreen
// picture has none unless asked (it is made at the size asked).
TEST(SdlWindow, AWindowWithAMinimumOpensAtLeastThatLargeAndStaysSo) {
  for (bool withMinimum : {true, false}) {
    SCOPED_TRACE(withMinimum);
    SdlPlatform platform;
    WindowOptions options;
    options.width = 150;
    options.height = 150;
    options.offscreen = true;
    options.vsync = false;
    if (withMinimum) options.minimum = kMinimumWindow;
    if (!platform.Open(options))
      GTEST_SKIP() << "No window through SDL's offscreen driver: " << platform.Error();
    WindowSize least = withMinimum ? kMinimumWindow : WindowSize{};
    EXPECT_EQ(platform.MinimumSize(), least);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, withMinimum ? 270 : 150);
    EXPECT_EQ(h, withMinimum ? 480 : 150);
    SDL_SetWindowSize(window, 100, 100);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, withMinimum ? 270 : 100);
    EXPECT_EQ(h, withMinimum ? 480 : 100);
  }
}
