#pragma once
// The four purrkin coats, their dirt colours, and how the pieces of a purrkin fit together.
//
// Every part sprite has its pivot at its centre. Positions below are in world units with y up,
// for a purrkin facing +x (a mirrored purrkin negates every x). The scene builder places each
// part's object at its offset and joins it with a hinge at the given anchor; anchors are given in
// both bodies' local spaces, which is what a revolute joint wants.

#include "engine/base/math.h"

namespace content {

enum class Coat : int { Ginger = 0, GreyTabby = 1, Tuxedo = 2, Calico = 3 };
inline constexpr int kCoatCount = 4;
inline constexpr const char* kCoatNames[kCoatCount] = {"Ginger", "GreyTabby", "Tuxedo", "Calico"};

// The colour each coat tints towards while dirty ("_DirtColor"): muddy brown, ash grey, moss
// green and clay. The dirt overlays of a coat are painted in the same colour.
inline constexpr engine::Color kDirtColors[kCoatCount] = {
    engine::Color::Hex(0x7a5130), engine::Color::Hex(0x77726c), engine::Color::Hex(0x62803a),
    engine::Color::Hex(0xc4683a)};

inline constexpr engine::Color DirtColor(Coat coat) {
  return kDirtColors[static_cast<int>(coat)];
}

// A hinge between a part and the body it hangs from.
struct JointAnchor {
  engine::Vector2 onPart;    // anchor in the part's local space
  engine::Vector2 onParent;  // the same point in the parent's local space
  float lowerAngle;          // suggested limits in degrees, relative to the rest pose
  float upperAngle;
};

// The purrkin in the washer: a side-on body with a front-facing head. The torso is the root.
struct RagdollLayout {
  // Part centres relative to the torso centre.
  engine::Vector2 head, legFrontNear, legFrontFar, legBackNear, legBackFar, tail;
  // Eyes sit on the head (child of the head, no joint); dirt overlays sit on their part.
  engine::Vector2 eyesOnHead, dirtTorsoOnTorso, dirtHeadOnHead;
  JointAnchor neck, frontNear, frontFar, backNear, backFar, tailBase;
  // Draw order relative to the torso: far legs -2, near legs and tail -1 (the torso hides the
  // hips), torso dirt +1, head +2, head dirt +3, eyes +4.
};

inline constexpr RagdollLayout kRagdoll{
    .head = {26, 28},
    .legFrontNear = {20, -24},
    .legFrontFar = {9, -21},
    .legBackNear = {-19, -24},
    .legBackFar = {-28, -21},
    .tail = {-36, 24},
    .eyesOnHead = {0, 0},
    .dirtTorsoOnTorso = {0, 0},
    .dirtHeadOnHead = {0, 0},
    .neck = {{-4, -18}, {22, 10}, -30, 30},
    .frontNear = {{0, 9}, {20, -15}, -40, 40},
    .frontFar = {{0, 9}, {9, -12}, -40, 40},
    .backNear = {{0, 9}, {-19, -15}, -40, 40},
    .backFar = {{0, 9}, {-28, -12}, -40, 40},
    .tailBase = {{6, -20}, {-30, 4}, -35, 35},
};

// Collision shapes that match the drawings (world units): circles for torso and head, boxes
// for legs, a capsule-like box for the tail.
struct RagdollShapes {
  float torsoRadiusX, torsoRadiusY, headRadius;
  engine::Vector2 legSize, tailSize;
};
inline constexpr RagdollShapes kRagdollShapes{34, 22, 30, {15, 28}, {12, 46}};

// The purrkin on the drying line, all relative to the point where its peg grips the line (the
// hanging purrkin's root). The head hangs from the peg, the body from the head, the tail from
// the body.
struct HangingLayout {
  engine::Vector2 peg, head, eyesOnHead, body, tail;
  JointAnchor headToPeg, bodyToHead, tailToBody;
  // Where a basket's centre should stand under the purrkin so it lands inside.
  float basketBelow;
};

inline constexpr HangingLayout kHanging{
    .peg = {0, -8},
    .head = {0, -50},
    .eyesOnHead = {0, 0},
    .body = {0, -100},
    .tail = {16, -128},
    .headToPeg = {{0, 26}, {0, -16}, -15, 15},
    .bodyToHead = {{0, 28}, {0, -22}, -25, 25},
    .tailToBody = {{-6, 22}, {10, -6}, -30, 30},
    .basketBelow = 185,
};

// The washer as drawn: the bowl's inner ellipse is (kBowlRadius x 1.1) by kBowlRadius around the
// centre of the wall, bowl and water sprites, opening 45 degrees wide at the top. The lid's
// sprite centre sits kLidOffset above the washer centre.
inline constexpr float kBowlRadius = 300;
inline constexpr float kBowlOpeningDegrees = 45;
inline constexpr engine::Vector2 kLidOffset{0, 312};

// The drying line: slots lie `kLineWidth` apart end to end, on the rope's centre line.
inline constexpr float kLineWidth = 520;
inline constexpr int kLineSlots = 7;

}  // namespace content
