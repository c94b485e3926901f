/*
 * Looks up what a boss does from its name and the animator's number. Choice reduces the number to
 * first, second or neither, Of finds the entry, and SummonAt spreads the entry's kinds over the
 * summon points. It only describes the skill; the caller shows objects and spawns units.
 */
#include "game/combat/BossSkills.h"


namespace {

struct Entry {
  const char* name;
  BossSkills::Skill first;
  BossSkills::Skill second;
  // The same skill whatever "SkillType" says: it is used even when the choice is none.
  bool whatever = false;
};

BossSkills::Skill Show(int object) { return {object, false, 0, {}, false}; }
// The object shown also supplies the summon points, so one number fills both fields.
BossSkills::Skill Summon(int object, std::vector<std::string> kinds, bool enemyTemplate = false) {
  return {object, false, object, std::move(kinds), enemyTemplate};
}
const BossSkills::Skill MountSkill{0, true, 0, {}, false};

const std::vector<Entry>& Table() {
  // Built once and kept, which lets Of hand out pointers into it.
  static const std::vector<Entry> table = {
      {"KingMimic", Show(1), Summon(2, {"Mimic"})},
      {"KingCrab", Show(1), Summon(2, {"MudCrab"})},
      {"LichKing", MountSkill, Summon(2, {"SkeletonWarrior"}, true)},
      {"AgroFlowerKing", Show(1), Summon(2, {"AgroFlower", "AgroFlower2", "AgroFlower3", "AgroFlower4"})},
      {"MagmaDemon", Show(1), Show(1), true},
      {"KingCobra", Show(1), Summon(2, {"Snake2"})},
      {"GiantWaspQueen", Summon(1, {"GiantWasp"}), Summon(1, {"GiantWasp"}), true},
      {"SlimeKing", MountSkill, Summon(2, {"IceSlime"})},
      {"OrcKing", MountSkill, Summon(2, {"OrcSoldier"}, true)},
      {"AbyssQueenWorm", Show(1), Summon(2, {"AbyssWorm"})},
      {"FishKing", Show(1), Summon(2, {"FishWarriorClown"})},
      {"HumanWarlord", MountSkill, Summon(2, {"Soldier2"}, true)},
      {"MagmaFushroom", Show(1), Summon(2, {"SpikedFushroom"})},
      {"SpiderQueen", Summon(1, {"Spider"}), Show(2)},
      {"ForestKing", Show(1), Summon(2, {"Treant"})},
  };
  return table;
}

}  // namespace

int BossSkills::Choice(float skillType) {
  if (skillType == 0.0f || skillType == 2.0f || skillType == 3.0f) return 0;
  if (skillType == 1.0f) return 1;
  return -1;
}

const BossSkills::Skill* BossSkills::Of(std::string_view name, int choice) {
  for (const Entry& entry : Table()) {
    if (name != entry.name) continue;
    // Tested before the choice, so MagmaDemon and GiantWaspQueen get their skill even for -1.
    if (entry.whatever) return &entry.first;
    if (choice == 0) return &entry.first;
    if (choice == 1) return &entry.second;
    return nullptr;
  }
  return nullptr;
}

std::string BossSkills::SummonAt(const Skill& skill, std::size_t point) {
  if (skill.summons.size() == 1) return skill.summons.front();
  // With AgroFlowerKing's four kinds, point 2 gets AgroFlower3 and point 4 gets an empty string.
  return point < skill.summons.size() ? skill.summons[point] : std::string();
}
