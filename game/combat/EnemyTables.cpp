/*
 * Turns a faction, tier and index into one concrete enemy to spawn, from fixed tables that are
 * built on first use and not changed afterwards. A draw picks an entry of one tier; the entry is a
 * plain kind, a group that is drawn a second time, or a rider kind that goes on to the rider rows
 * and from there to its mount. The numbers come from the range function handed in, so a caller
 * that supplies one decides the outcome. The other functions are plain look-ups by kind or faction
 * number and keep no state.
 */
#include "game/combat/EnemyTables.h"

#include <array>

#include "engine/core/Random.h"
#include "game/citizens/CitizenKind.h"

namespace {

// An empty function object tests false, so a caller that passes nothing gets the engine's random
// source. The upper bound is exclusive: a call with 1 and 4 gives 1, 2 or 3.
int DrawIn(const EnemyTables::RandomRange& range, int min, int maxExclusive) {
  return range ? range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

// One entry of a faction's tier: a kind, a group drawn again, or a rider kind.
struct Entry {
  // One name for a plain entry or a rider, several for a group. Draw reads the first name without
  // a test, so the list must not be empty.
  std::vector<std::string> kinds;
  bool enemyTemplate = false;
  bool rider = false;
};
Entry E(std::string kind) { return {{std::move(kind)}, true, false}; }
Entry Own(std::string kind) { return {{std::move(kind)}, false, false}; }
Entry Group(std::vector<std::string> kinds) { return {std::move(kinds), false, false}; }
Entry RiderEntry(std::string kind) { return {{std::move(kind)}, true, true}; }

using Tier = std::vector<Entry>;
// [faction][tier - 1]; the human scum is not drawn. The elite Lich and OrcWarlord are citizen kinds too:
// like every such kind they come as the enemy figure, since their own figure is a citizen's.
const std::array<std::array<Tier, 3>, 5>& Factions() {
  // The outer index is the faction number in the order of FactionKey. The place of an entry in its
  // tier is what RandomDecide reports, so reordering a tier changes what a given draw means. The
  // first human tier can be empty only because Draw answers it before it reads this table.
  static const std::array<std::array<Tier, 3>, 5> factions{{
      {{{E("Skeleton"), E("Zombie"), E("SkeletonThief")},
        {E("SkeletonWarrior"), E("SkeletonArcher"), Own("ReaperGhost"), RiderEntry("UndeadRider")},
        {E("Lich"), Own("ReaperGhost"), Own("Mimic"), RiderEntry("UndeadEliteRider")}}},
      {{{E("OrcFarmer"), E("FemaleOrc")},
        {E("OrcSoldier"), E("OrcArcher"), RiderEntry("OrcRider")},
        {E("OrcWarlord"), Own("Mimic"), RiderEntry("OrcEliteRider")}}},
      {{{},
        {E("Soldier3"), E("Ranger"), RiderEntry("HumanRider")},
        {E("Knight"), Own("Mimic"), RiderEntry("HumanEliteRider")}}},
      {{{Own("Spider"), Group({"Snake", "Snake2", "Snake3"}), Own("Lizard"), Own("MadBoar"), Own("SpikedFushroom"),
         Group({"AgroFlower", "AgroFlower2", "AgroFlower3", "AgroFlower4"}), Own("GiantWasp"), Own("GrassSlime")},
        {Own("PsicoSpider"), Own("GiantBlueWasp"), Own("Lizard2"), Own("DemonBoar"), Own("SpikedFushroom2"),
         Own("ManEaterAgroflower"), Own("ManEaterAgroflower2"), Own("Treant"), Own("PoisonSlime"), Own("SandSlime"),
         Own("FireSlime")},
        {Own("TigerSpider"), Own("Gorgon"), Own("GiantRedWasp"), Own("Fushroom"), Own("Mimic"), Own("RainbowSlime")}}},
      {{{Own("MudCrab"), Own("Squid"), Own("AbyssWorm"), Own("FishWarriorClown"), Own("FishWarriorPoison"),
         Own("AbyssDemonWorm"), Own("IceSlime")},
        {Own("FireSquid"), Own("FishCaptain"), Own("FishCaptain2"), Own("RedCrab"), Own("BlueCrab")},
        {Own("AbyssSquid"), Own("FishWarriorRainbow"), Own("FishCaptainPoison"), Own("RainbowCrab"),
         Own("AbyssMotherWorm"), Own("Mimic"), Own("RainbowSlime")}}},
  }};
  return factions;
}

// The view points at a string literal, which lives as long as the program.
struct RiderRow {
  std::string_view rider;
  std::vector<std::string> kinds;
};
// Each rider name used in the faction table needs its row here; without one Rider finds nothing
// and the whole draw comes back empty.
const std::vector<RiderRow>& Riders() {
  static const std::vector<RiderRow> riders{
      {"HumanRider", {"Soldier2", "Ranger"}},
      {"OrcRider", {"OrcSoldier", "OrcArcher"}},
      {"UndeadRider", {"SkeletonWarrior", "SkeletonArcher"}},
      {"HumanEliteRider", {"Knight"}},
      {"OrcEliteRider", {"OrcWarlord"}},
      {"UndeadEliteRider", {"Lich"}},
  };
  return riders;
}

}  // namespace

std::optional<EnemyTables::Spawn> EnemyTables::Draw(int faction, int tier, int index, const RandomRange& range) {
  // The table is indexed without a further check, so this test is what keeps both numbers inside
  // it.
  if (faction < 0 || faction > 4 || tier < 1 || tier > 3) return std::nullopt;
  // No random number is used here: index 0 gives Thief, 1 gives Soldier2, 2 gives Thief again, and
  // both draw fields stay 0.
  if (faction == 2 && tier == 1) {
    Spawn spawn;
    spawn.kind = index % 2 == 0 ? "Thief" : "Soldier2";
    spawn.enemyTemplate = true;
    return spawn;
  }
  const Tier& entries = Factions()[faction][tier - 1];
  // The draw counts from 1: a tier of three entries asks for 1 to 3, and a 2 takes the entry at
  // index 1. A supplied range function must keep to its bounds, as the result is used as an index
  // directly.
  const int drawn = DrawIn(range, 1, static_cast<int>(entries.size()) + 1);
  const Entry& entry = entries[static_cast<std::size_t>(drawn - 1)];
  if (entry.rider) {
    // Rider makes its own draw for the concrete kind and knows nothing of the tier, so the entry's
    // number is filled in afterwards.
    auto spawn = Rider(entry.kinds.front(), range);
    if (spawn) spawn->RandomDecide = drawn;
    return spawn;
  }
  Spawn spawn;
  spawn.RandomDecide = drawn;
  spawn.enemyTemplate = entry.enemyTemplate;
  // Only a group costs a second draw: for the three snakes a 2 gives Snake2. A single kind leaves
  // tempRandom at 0 and calls the range function no second time.
  if (entry.kinds.size() > 1) {
    spawn.tempRandom = DrawIn(range, 1, static_cast<int>(entry.kinds.size()) + 1);
    spawn.kind = entry.kinds[static_cast<std::size_t>(spawn.tempRandom - 1)];
  } else {
    spawn.kind = entry.kinds.front();
  }
  return spawn;
}

std::optional<EnemyTables::Spawn> EnemyTables::Rider(std::string_view riderKind, const RandomRange& range) {
  for (const RiderRow& row : Riders()) {
    if (row.rider != riderKind) continue;
    Spawn spawn;
    spawn.riderKind = std::string(riderKind);
    spawn.enemyTemplate = true;
    // Every rider draws one of two; a rider kind with one concrete kind takes it either way.
    spawn.tempRandom = DrawIn(range, 1, 3);
    // The remainder folds the draw onto the row: with two kinds a 2 gives index 1, with one kind
    // it gives 1 % 1 = 0.
    spawn.kind = row.kinds[static_cast<std::size_t>(spawn.tempRandom - 1) % row.kinds.size()];
    // The mount follows from the concrete kind, not from the rider kind. A kind added to the rider
    // rows therefore needs a line in MountForEnemy too, or its mount stays an empty string.
    if (const auto mount = MountForEnemy(spawn.kind)) spawn.mount = mount->type;
    return spawn;
  }
  return std::nullopt;
}

const std::vector<std::string>& EnemyTables::Bosses() {
  static const std::vector<std::string> bosses{
      "AbyssQueenWorm", "AgroFlowerKing", "FishKing",  "ForestKing",    "GiantWaspQueen", "KingCobra",
      "KingCrab",       "KingMimic",      "MagmaDemon", "SpiderQueen",  "MagmaFushroom",  "RinoBeetle",
      "RedVeinGolem",   "HumanWarlord",   "OrcKing",   "LichKing",      "SlimeKing"};
  return bosses;
}

std::string EnemyTables::DrawBoss(const RandomRange& range) {
  // This draw counts from 0, unlike those of the tiers: 17 names give 0 to 16, used as the index
  // as it is.
  const auto& bosses = Bosses();
  return bosses[static_cast<std::size_t>(DrawIn(range, 0, static_cast<int>(bosses.size())))];
}

std::optional<EnemyTables::Mount> EnemyTables::MountForEnemy(std::string_view kind) {
  if (kind == "Knight") return Mount{"ArmoredHorse", 3};
  if (kind == "Soldier2" || kind == "Ranger") return Mount{"Horse", 1};
  if (kind == "SkeletonWarrior" || kind == "Lich" || kind == "SkeletonArcher") return Mount{"MountainGoat", 13};
  if (kind == "OrcWarlord" || kind == "OrcSoldier" || kind == "OrcArcher") return Mount{"Boar", 5};
  return std::nullopt;
}

int EnemyTables::EnemyDBPosition(std::string_view kindName) {
  const auto kind = CitizenKindFromName(kindName);
  if (!kind) return 0;
  const int number = static_cast<int>(*kind);
  const auto at = [](CitizenKind k) { return static_cast<int>(k); };
  // The range tests rest on the order of the CitizenKind enumeration: in this block a kind's
  // number is already its row position. Inserting a kind in front of it or inside it would shift
  // the positions.
  if ((number >= at(CitizenKind::AbyssWorm) && number <= at(CitizenKind::MagmaFushroom)) ||
      *kind == CitizenKind::SkeletonThief)
    return number;
  // In this block the row lies six places before the kind's own number.
  if (number >= at(CitizenKind::RedVeinGolem) && number <= at(CitizenKind::SlimeKing)) return number - 6;
  // These kinds follow no such rule, so each position is written out and must match the data's row
  // order.
  switch (*kind) {
    case CitizenKind::Soldier2: return 12;
    case CitizenKind::Soldier3: return 13;
    case CitizenKind::Knight: return 14;
    case CitizenKind::Ranger: return 16;
    case CitizenKind::Skeleton: return 17;
    case CitizenKind::SkeletonWarrior: return 18;
    case CitizenKind::OrcFarmer: return 21;
    case CitizenKind::FemaleOrc: return 24;
    case CitizenKind::OrcSoldier: return 25;
    case CitizenKind::OrcWarlord: return 26;
    case CitizenKind::Thief: return 29;
    case CitizenKind::OrcArcher: return 88;
    case CitizenKind::SkeletonArcher: return 89;
    case CitizenKind::Zombie: return 103;
    default: return 0;
  }
}

std::string_view EnemyTables::FactionKey(int faction) {
  static constexpr std::array<std::string_view, 5> keys{"UNDEAD", "ORCS", "HUMANS", "BEASTS", "WATERDWELLERS"};
  // Any number outside 0 to 4, a negative one included, is taken as the bosses.
  return faction >= 0 && faction < 5 ? keys[static_cast<std::size_t>(faction)] : std::string_view("BOSS");
}

EnemyTables::Colour EnemyTables::FactionColour(int faction) {
  switch (faction) {
    case 0: return {0.5f, 0.5f, 0.5f};
    case 1: return {0, 1, 0};
    case 2: return {1, 1, 1};
    // Given as 0 to 255 channels and scaled: 121 / 255 is about 0.47.
    case 3: return {121 / 255.0f, 85 / 255.0f, 61 / 255.0f};
    case 4: return {0, 0, 1};
    default: return BossColour;
  }
}

std::string EnemyTables::TemplateName(std::string_view kind, bool enemyTemplate) {
  // "Skeleton" with the flag gives "EnemySkeleton"; "Mimic" without it stays "Mimic".
  return (enemyTemplate ? "Enemy" : "") + std::string(kind);
}
