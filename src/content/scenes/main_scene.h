#pragma once
// The play scene "MainScene" and the templates it is made of: the bowl with its wall, lid and
// bottom trigger, the purrkin ragdolls (one template per coat) and their hanging copies, the
// drying line, the scrubber, the water, the emitters and the play UI. The game, the tests, the
// benchmarks and the scenario runner all build this one scene.

#include <string>

#include "engine/base/math.h"

namespace content {

// Tuning of the play scene, in world units and seconds (gravity in units / s^2, forces in
// mass x units / s^2; 100 units are one metre to the physics).
namespace main_scene {

// What the play camera always shows, about the menus' picture centre: wider than that picture,
// so the porthole's rim is whole on a phone held upright.
inline constexpr engine::Vector2 kPlayPicture{800, 1136};
inline constexpr engine::Vector2 kBowlCenter{320, 430};
inline constexpr float kBowlRadius = 300;
// The load gauge's centre from the bowl's: in the margin right of the rim, low by the bottom.
inline constexpr engine::Vector2 kGaugeOffset{355, -150};
// Where purrkins enter, in the bowl's space: just above the lid.
inline constexpr engine::Vector2 kSpawnOffset{0, 350};
inline constexpr engine::Vector2 kLinePosition{320, 1000};
inline constexpr float kLineWidth = 520;
inline constexpr int kLineSlots = 7;

inline constexpr engine::Vector2 kGravity{0, -1400};
// Just over the pile's friction, so an untouched load creeps round clockwise (about 25 units/s
// with ten purrkins in); stirring at 5000 units/s moves it some twenty times faster.
inline constexpr float kWashForce = 800;
inline constexpr float kTorsoMass = 1.0f;
inline constexpr float kHeadMass = 0.35f;
inline constexpr float kLegMass = 0.08f;
inline constexpr float kTailMass = 0.06f;
inline constexpr float kLinearDrag = 0.6f;
inline constexpr float kAngularDrag = 1.5f;
// Slippery, as wet fur is: the pile flows round under the scrubber instead of jamming.
inline constexpr float kFriction = 0.1f;
inline constexpr float kBounciness = 0.1f;
// Movement that takes a purrkin down one dirt level. A person's hand keeps a crowd travelling at
// a few hundred units a second at most, and the line takes a purrkin every 1.5 s at best: at
// this distance a decent player's first hang in the crowded waves comes in time for the line to
// keep up, and a stinky purrkin still takes minutes without its detergent.
inline constexpr float kCleanDistance = 3400;

// The finger's point is read out up to the rim (the scrubber's own default reach); the body
// stays this far inside the wall so it never jams against it.
inline constexpr float kScrubberRadius = 42;
inline constexpr float kScrubberBodyReach = 240;
inline constexpr float kScrubberMass = 6;
// The touch surface over the washer: between dirty (z >= 0) and clean (z <= -10) purrkins.
inline constexpr float kTouchSurfaceZ = -5;
inline constexpr float kTouchSurfaceRadius = 340;

// Detergent: the dispensers stand on the wall above the line, either side of the soap bottle and
// each between two hanging figures, so that no cat hides one, and pour down between the figures
// into the opening; the buttons sit in the bottom corners, clear of the stirring circle, low
// enough that the parked place 150 units further down is out of view.
inline constexpr engine::Vector2 kDispenserOffset{130, 640};  // from the bowl centre, x mirrored
inline constexpr engine::Vector2 kDetergentButtonSize{120, 127};
inline constexpr engine::Vector2 kDetergentButtonInset{86, 72};  // centre from the corner

// The soap bottle stands on the wall above the middle of the line; its nozzle, where the suds
// come out, is over the washer's opening, so they fall through the line into the bowl.
inline constexpr engine::Vector2 kSoapNozzle{318, 1110};
inline constexpr float kSoapBottleScale = 0.85f;
inline constexpr float kSoapTouchBottom = 1015;
inline constexpr float kSoapTouchHeight = 125;
// Long enough to see the suds tumble round the bowl a few times, short enough that a held
// dispenser keeps at most 30 of them (5 a second) in the washer.
inline constexpr float kSudLifetime = 6;
inline constexpr float kSudRadius = 13;
inline constexpr float kSudMass = 0.05f;
// The towel's touch area: the whole line with the hanging figures and the towel beside its
// left end. It lies behind the hanging purrkins (z 0 to 199), so a press on one is still its
// own tap, and a press anywhere else over the line starts a wipe.
inline constexpr engine::Vector2 kTowelAreaCenter{272, 915};
inline constexpr engine::Vector2 kTowelAreaSize{715, 190};
inline constexpr engine::Vector2 kTowelCloth{-32, 935};
inline constexpr float kTowelZ = 250;
// In front of the hanging purrkins and the washer.
inline constexpr float kSoapDispenserZ = -20;

}  // namespace main_scene

// Template paths: "Purrkins/<Coat>", "HangingPurrkins/<Coat>" and the soap sud's; the detergent
// blobs are "Detergent/Blue0", "Detergent/Blue1", "Detergent/Pink0", "Detergent/Pink1".
inline constexpr const char* kSoapSudTemplate = "Soap/Sud";
std::string PurrkinTemplatePath(int coat);
std::string HangingPurrkinTemplatePath(int coat);

// The layer collision matrix the play scene's layer switches rely on.
void SetUpPlayLayers();

// Registers "MainScene" and its templates (idempotent).
void RegisterMainScene();

}  // namespace content
