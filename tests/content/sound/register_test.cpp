#include "content/sound/register.h"

#include <gtest/gtest.h>

#include "content/sound/sound_bank.h"
#include "engine/scene/resources.h"

namespace content {
namespace {

using engine::AudioClip;
using engine::Resources;

TEST(RegisterSoundBank, ClipsLoadByPathAndByFolder) {
  RegisterSoundBank();
  std::shared_ptr<AudioClip> cat = Resources::Load<AudioClip>("Sfx/cat3");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->name, "cat3");
  EXPECT_EQ(cat.get(), FindSound("Sfx/cat3").get());
  EXPECT_EQ(Resources::Load<AudioClip>("Sfx/cat99"), nullptr);
  // The sound manager's cache: everything under "Sfx" and nothing else.
  const auto sfx = Resources::LoadAll<AudioClip>("Sfx");
  // Wood, chimes, meows, swirl, bounce, game over and the soap's pour; detergent and ready.
  EXPECT_EQ(sfx.size(), 3u + 3u + 15u + 4u + 2u);
  for (const auto& clip : sfx) EXPECT_NE(clip->name, "silence");
  EXPECT_NE(Resources::Load<AudioClip>("Audio/silence"), nullptr);
  // The play scene's scrubber loops this one.
  EXPECT_NE(Resources::Load<AudioClip>("Sfx/swirl"), nullptr);
  // The four play layers, the menu's, the game-over screen's and the intro's greeting.
  EXPECT_EQ(Resources::LoadAll<AudioClip>("Music").size(), 7u);
}

}  // namespace
}  // namespace content
