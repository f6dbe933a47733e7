/*
 * Flattens the path tables into one list of names, which the contact sheet walks to lay out its
 * cells. The order of the statements is therefore the order on the sheet, and a sprite whose path
 * is not added here gets no cell. Nothing is looked up in the atlas, so a listed path may have no
 * sprite behind it. Each call builds a new list.
 */
#include "content/art/art_paths.h"

namespace content {

std::vector<std::string> AllSpritePaths() {
  using namespace SpritePath;
  std::vector<std::string> paths;
  for (int i = 0; i < kCoatCount; ++i) {
    const PurrkinPaths& p = kPurrkin[i];
    // These eight parts are listed with their outlined twins, so a coat adds 16 entries here and
    // 23 with its dirt and hanging parts.
    for (const char* path : {p.torso, p.head, p.eyes, p.legFrontNear, p.legFrontFar, p.legBackNear,
                             p.legBackFar, p.tail}) {
      paths.emplace_back(path);
      // The suffix must be joined just as TwinSlot does it, or the twin's name will not be found
      // in the atlas.
      paths.emplace_back(std::string(path) + kGlowSuffix);
    }
    // Dirt goes in without twins, as HasGlowTwin turns down file names that begin with "Dirt".
    for (const char* path : {p.dirtTorso, p.dirtHead, p.dirtSmudge}) paths.emplace_back(path);
    const HangingPurrkinPaths& h = kHangingPurrkin[i];
    for (const char* path : {h.body, h.head, h.eyes, h.tail}) paths.emplace_back(path);
  }
  paths.emplace_back(kBasket);
  for (const char* path : {kWasherWall, kWasherBowl, kWasherLid, kScrubber})
    paths.emplace_back(path);
  // Each table must hold at least kWaterFrames paths, because the loop sees only a pointer and
  // cannot check its length.
  for (const auto* frames : {kWaterIdle, kWaterStart, kWaterSwirl, kWaterStop}) {
    for (int f = 0; f < kWaterFrames; ++f) paths.emplace_back(frames[f]);
  }
  for (const char* path :
       {kLineRope, kLinePeg, kDetergentButtonBlue, kDetergentButtonPink, kDetergentWipe,
        kDetergentShadow, kDetergentGlow, kDispenserBlue, kDispenserPink}) {
    paths.emplace_back(path);
  }
  // Two loops keep all the blue blobs together on the sheet, ahead of the pink ones.
  for (int b = 0; b < kBlobVariants; ++b) paths.emplace_back(kBlobBlue[b]);
  for (int b = 0; b < kBlobVariants; ++b) paths.emplace_back(kBlobPink[b]);
  for (const char* path : {kSoapDispenser,
                           kSoapSud,
                           kTowel,
                           kBanner,
                           kDarken,
                           kPauseButton,
                           kPausePanel,
                           kRadialTimer,
                           kRadialTimerFill,
                           kLoadGauge,
                           kLoadGaugeFill,
                           kWhite,
                           kPanel,
                           kCircle,
                           kBackdrop,
                           kSparkle,
                           kFoamBubble,
                           kStink,
                           kPoof,
                           kShine,
                           kDrop,
                           kSplash,
                           kAssistDirty,
                           kAssistStinky,
                           kAssistClean,
                           kAssistWet,
                           kAssistDry,
                           kLogo,
                           kMenuButton,
                           kLevelButton,
                           kLevelButtonLocked,
                           kPadlock,
                           kCreditsPanel,
                           kGameOver,
                           kSwipeHand,
                           kWin,
                           kHintPanel,
                           kHintHand,
                           kHintArrow,
                           kFocusRing,
                           kStar,
                           kStarEmpty,
                           kResultPanel}) {
    paths.emplace_back(path);
  }
  for (const char* path : {kPlaygroundGround, kPlaygroundShelf, kPlaygroundSoapBox, kPlaygroundLeft,
                           kPlaygroundRight, kPlaygroundJump}) {
    paths.emplace_back(path);
  }
  return paths;
}

}  // namespace content
