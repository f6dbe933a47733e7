#pragma once
// The built-in bot's skills, by the names the command line and the scenarios give them.

#include <array>
#include <optional>
#include <string_view>

namespace app {

enum class BotSkill { Perfect, Expert, Decent, Casual };

inline constexpr std::array<std::string_view, 4> kBotSkillNames = {"perfect", "expert", "decent",
                                                                   "casual"};

inline std::string_view BotSkillName(BotSkill skill) {
  return kBotSkillNames[static_cast<size_t>(skill)];
}

// Nothing for a name that is not a skill.
inline std::optional<BotSkill> BotSkillNamed(std::string_view name) {
  for (size_t i = 0; i < kBotSkillNames.size(); ++i)
    if (name == kBotSkillNames[i]) return static_cast<BotSkill>(i);
  return std::nullopt;
}

}  // namespace app
