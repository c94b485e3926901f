#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each boss does when it uses a skill, by its name: the skill object it shows, the kinds it summons
// at that object's points, or its mount's skill. One table, no scene.
class BossSkills {
 public:
  struct Skill {
    // The skill object shown: 0 none, 1 `Skill1`, 2 `Skill2`.
    int shows = 0;
    // The mount turns toward the boss's target and runs its skill.
    bool mount = false;
    // The skill object whose children are the summon points: 0 none, 1 or 2.
    int pointsOf = 0;
    // One kind at every point; several: point i takes kind i, further points stay empty.
    std::vector<std::string> summons;
    // Summoned from the enemy template ("Enemy" + kind).
    bool enemyTemplate = false;
  };

  // The animator's "SkillType": 0, 2 and 3 choose the first skill, 1 the second; -1 for anything else.
  static int Choice(float skillType);
  // The boss's skill for a choice of 0 (first) or 1 (second); nothing for a name without skills, or a
  // choice of neither. Some bosses use the same skill whatever the choice.
  static const Skill* Of(std::string_view name, int choice);
  // The kind summoned at point i of the skill (empty: the point stays empty).
  static std::string SummonAt(const Skill& skill, std::size_t point);
};
