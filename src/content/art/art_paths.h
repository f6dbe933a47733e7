#pragma once
// Every sprite the game draws, by resource path. Scenes use these constants, never string
// literals, so a renamed picture breaks the build rather than a scene.
//
// Scheme: "Sprites/<Group>/<Name>", with purrkins as "Sprites/Purrkin/<Coat>/<Part>" and
// "Sprites/HangingPurrkin/<Coat>/<Part>", and animation frames as "<Name><frame>".

#include <string>
#include <vector>

#include "content/art/purrkin_art.h"

namespace content {

struct PurrkinPaths {
  const char* torso;
  const char* head;
  const char* eyes;
  const char* legFrontNear;
  const char* legFrontFar;
  const char* legBackNear;
  const char* legBackFar;
  const char* tail;
  // Overlays for the "Dirt" layer: mud on the torso and head, a smudge for legs or tail.
  const char* dirtTorso;
  const char* dirtHead;
  const char* dirtSmudge;
};

struct HangingPurrkinPaths {
  const char* body;
  const char* head;
  const char* eyes;
  const char* tail;
};

#define PW_PURRKIN_PATHS(coat)                                                          \
  PurrkinPaths {                                                                        \
    "Sprites/Purrkin/" coat "/Torso", "Sprites/Purrkin/" coat "/Head",                  \
        "Sprites/Purrkin/" coat "/Eyes", "Sprites/Purrkin/" coat "/LegFrontNear",       \
        "Sprites/Purrkin/" coat "/LegFrontFar", "Sprites/Purrkin/" coat "/LegBackNear", \
        "Sprites/Purrkin/" coat "/LegBackFar", "Sprites/Purrkin/" coat "/Tail",         \
        "Sprites/Purrkin/" coat "/DirtTorso", "Sprites/Purrkin/" coat "/DirtHead",      \
        "Sprites/Purrkin/" coat "/DirtSmudge"                                           \
  }
#define PW_HANGING_PATHS(coat)                                                         \
  HangingPurrkinPaths {                                                                \
    "Sprites/HangingPurrkin/" coat "/Body", "Sprites/HangingPurrkin/" coat "/Head",    \
        "Sprites/HangingPurrkin/" coat "/Eyes", "Sprites/HangingPurrkin/" coat "/Tail" \
  }

// A washer purrkin part's outlined twin: the same picture inside a pale gold outline, drawn in
// its place while the purrkin is clean and can be tapped onto the line. Its name is the part's
// with this added; the overlays of the "Dirt" layer have none.
inline constexpr const char* kGlowSuffix = "Glow";

namespace SpritePath {

// Indexed by Coat.
inline constexpr PurrkinPaths kPurrkin[kCoatCount] = {
    PW_PURRKIN_PATHS("Ginger"), PW_PURRKIN_PATHS("GreyTabby"), PW_PURRKIN_PATHS("Tuxedo"),
    PW_PURRKIN_PATHS("Calico")};
inline constexpr HangingPurrkinPaths kHangingPurrkin[kCoatCount] = {
    PW_HANGING_PATHS("Ginger"), PW_HANGING_PATHS("GreyTabby"), PW_HANGING_PATHS("Tuxedo"),
    PW_HANGING_PATHS("Calico")};
inline constexpr const char* kBasket = "Sprites/HangingPurrkin/Basket";

// The washer. Wall: the drum's inside, drawn behind everything; Bowl: the porthole rim in front
// of the water; Lid: the flap over the opening.
inline constexpr const char* kWasherWall = "Sprites/Washer/Wall";
inline constexpr const char* kWasherBowl = "Sprites/Washer/Bowl";
inline constexpr const char* kWasherLid = "Sprites/Washer/Lid";
inline constexpr const char* kScrubber = "Sprites/Washer/Scrubber";

// Water frames for the animation states "water_idle", "water_start", "water_swirl" and
// "water_stop". Idle and swirl loop; start runs once into the swirl, stop is start backwards.
inline constexpr int kWaterFrames = 4;
inline constexpr const char* kWaterIdle[kWaterFrames] = {
    "Sprites/Washer/Water/Idle0", "Sprites/Washer/Water/Idle1", "Sprites/Washer/Water/Idle2",
    "Sprites/Washer/Water/Idle3"};
inline constexpr const char* kWaterStart[kWaterFrames] = {
    "Sprites/Washer/Water/Start0", "Sprites/Washer/Water/Start1", "Sprites/Washer/Water/Start2",
    "Sprites/Washer/Water/Start3"};
inline constexpr const char* kWaterSwirl[kWaterFrames] = {
    "Sprites/Washer/Water/Swirl0", "Sprites/Washer/Water/Swirl1", "Sprites/Washer/Water/Swirl2",
    "Sprites/Washer/Water/Swirl3"};
inline constexpr const char* kWaterStop[kWaterFrames] = {
    "Sprites/Washer/Water/Stop0", "Sprites/Washer/Water/Stop1", "Sprites/Washer/Water/Stop2",
    "Sprites/Washer/Water/Stop3"};

// The drying line: the rope (kLineWidth between the first and last slot) and one peg per slot.
inline constexpr const char* kLineRope = "Sprites/Line/Rope";
inline constexpr const char* kLinePeg = "Sprites/Line/Peg";

// Detergent: the two buttons (blue = detergent 1, pink = detergent 2) with their grey cooldown
// wipe, shadow and glow, the dispensers above the lid, and their blobs.
inline constexpr const char* kDetergentButtonBlue = "Sprites/Detergent/ButtonBlue";
inline constexpr const char* kDetergentButtonPink = "Sprites/Detergent/ButtonPink";
inline constexpr const char* kDetergentWipe = "Sprites/Detergent/Wipe";
inline constexpr const char* kDetergentShadow = "Sprites/Detergent/Shadow";
inline constexpr const char* kDetergentGlow = "Sprites/Detergent/Glow";
inline constexpr const char* kDispenserBlue = "Sprites/Detergent/DispenserBlue";
inline constexpr const char* kDispenserPink = "Sprites/Detergent/DispenserPink";
inline constexpr int kBlobVariants = 2;
inline constexpr const char* kBlobBlue[kBlobVariants] = {"Sprites/Detergent/BlobBlue0",
                                                         "Sprites/Detergent/BlobBlue1"};
inline constexpr const char* kBlobPink[kBlobVariants] = {"Sprites/Detergent/BlobPink0",
                                                         "Sprites/Detergent/BlobPink1"};

inline constexpr const char* kSoapDispenser = "Sprites/Soap/Dispenser";
inline constexpr const char* kSoapSud = "Sprites/Soap/Sud";
inline constexpr const char* kTowel = "Sprites/Towel/Towel";

// Play-scene UI.
inline constexpr const char* kBanner = "Sprites/UI/Banner";
inline constexpr const char* kDarken = "Sprites/UI/Darken";
inline constexpr const char* kPauseButton = "Sprites/UI/PauseButton";
inline constexpr const char* kPausePanel = "Sprites/UI/PausePanel";
inline constexpr const char* kRadialTimer = "Sprites/UI/RadialTimer";
inline constexpr const char* kRadialTimerFill = "Sprites/UI/RadialTimerFill";
// The washer's load gauge: a tube with a mark at the warning level, and the white fill the UI
// tints and fills from the bottom.
inline constexpr const char* kLoadGauge = "Sprites/UI/LoadGauge";
inline constexpr const char* kLoadGaugeFill = "Sprites/UI/LoadGaugeFill";
// The swipe hint's hand, slid sideways over a dry purrkin.
inline constexpr const char* kSwipeHand = "Sprites/UI/SwipeHand";

// Generic UI: a white square, a nine-sliced rounded panel, a circle.
inline constexpr const char* kWhite = "Sprites/UI/White";
inline constexpr const char* kPanel = "Sprites/UI/Panel";
inline constexpr const char* kCircle = "Sprites/UI/Circle";

// A tileable bathroom wall behind everything.
inline constexpr const char* kBackdrop = "Sprites/Backdrop/BathroomTiles";

inline constexpr const char* kSparkle = "Sprites/Particles/Sparkle";
inline constexpr const char* kFoamBubble = "Sprites/Particles/FoamBubble";
inline constexpr const char* kStink = "Sprites/Particles/Stink";
inline constexpr const char* kPoof = "Sprites/Particles/Poof";
inline constexpr const char* kShine = "Sprites/Particles/Shine";
inline constexpr const char* kDrop = "Sprites/Particles/Drop";
inline constexpr const char* kSplash = "Sprites/Particles/Splash";

// Colour assist: a badge per state that otherwise differs by colour alone, a dark sign on a
// light disc so it reads in greyscale too. The detergent buttons wear the sign of the dirt
// each one cleans.
inline constexpr const char* kAssistDirty = "Sprites/Assist/Dirty";
inline constexpr const char* kAssistStinky = "Sprites/Assist/Stinky";
inline constexpr const char* kAssistClean = "Sprites/Assist/Clean";
inline constexpr const char* kAssistWet = "Sprites/Assist/Wet";
inline constexpr const char* kAssistDry = "Sprites/Assist/Dry";

// Menus. Button and the panels are nine-sliced (Sprite.border); level buttons carry no number
// (the UI writes it).
inline constexpr const char* kLogo = "Sprites/Menu/Logo";
inline constexpr const char* kMenuButton = "Sprites/Menu/Button";
inline constexpr const char* kLevelButton = "Sprites/Menu/LevelButton";
inline constexpr const char* kLevelButtonLocked = "Sprites/Menu/LevelButtonLocked";
inline constexpr const char* kPadlock = "Sprites/Menu/Padlock";
inline constexpr const char* kCreditsPanel = "Sprites/Menu/CreditsPanel";
inline constexpr const char* kGameOver = "Sprites/Menu/GameOver";
inline constexpr const char* kWin = "Sprites/Menu/Win";
inline constexpr const char* kHintPanel = "Sprites/Menu/HintPanel";
inline constexpr const char* kHintHand = "Sprites/Menu/HintHand";
inline constexpr const char* kHintArrow = "Sprites/Menu/HintArrow";
// The keyboard's focus: a hollow ring, nine-sliced round any button.
inline constexpr const char* kFocusRing = "Sprites/Menu/FocusRing";
// A wave's stars on the level select and the result card: earned and not yet.
inline constexpr const char* kStar = "Sprites/Menu/Star";
inline constexpr const char* kStarEmpty = "Sprites/Menu/StarEmpty";
// The card after a cleared wave.
inline constexpr const char* kResultPanel = "Sprites/Menu/ResultPanel";

// The credits playground: the mat with its hill, the one-way shelf, the soap box, and the round
// touch buttons (left, right, jump).
inline constexpr const char* kPlaygroundGround = "Sprites/Playground/Ground";
inline constexpr const char* kPlaygroundShelf = "Sprites/Playground/Shelf";
inline constexpr const char* kPlaygroundSoapBox = "Sprites/Playground/SoapBox";
inline constexpr const char* kPlaygroundLeft = "Sprites/Playground/LeftButton";
inline constexpr const char* kPlaygroundRight = "Sprites/Playground/RightButton";
inline constexpr const char* kPlaygroundJump = "Sprites/Playground/JumpButton";

}  // namespace SpritePath

// The playground's pictures and colliders share these measures (world units). The ground picture
// has the floor along its bottom and the hill on it: up a ramp, along the top, down a ramp.
struct PlaygroundArt {
  static constexpr engine::Vector2 kGroundSize{620, 90};
  static constexpr float kFloorThickness = 30;
  static constexpr float kHillStart = 170;  // from the ground picture's left edge
  static constexpr float kHillRamp = 90;    // run of each ramp
  static constexpr float kHillHeight = 50;  // rise of each ramp: about 29 degrees
  static constexpr float kHillTopWidth = 80;
  static constexpr engine::Vector2 kShelfSize{140, 14};
  static constexpr engine::Vector2 kSoapBoxSize{46, 40};
  static constexpr float kTouchButtonSize = 84;
};

#undef PW_PURRKIN_PATHS
#undef PW_HANGING_PATHS

// Every path above, in a stable order.
std::vector<std::string> AllSpritePaths();

}  // namespace content
