/*
 * Answers whether a requirement holds for a given snapshot of the kingdom. A table built on first
 * use maps each requirement's number to a rule: a family, which picks the test, and the numbers or
 * field that test needs. Holds looks the rule up and runs its family's test on the state passed
 * in, while ReadsCitizens uses the same table to tell whether that test goes through the citizen
 * list. Apart from the table, which is constant once built, nothing is kept between calls, so the
 * answer depends only on the arguments.
 */
#include "game/kingdom/RequirementRules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "game/kingdom/KingdomLedger.h"

namespace {

using Record = SQL::Tablas::PlayerCitizenRecord;

// Families named Above compare strictly and those named AtLeast include the limit. A new family
// needs a case in Holds, which otherwise falls through to false, and one in ReadsCitizens too if
// its test walks the citizen list.
enum class Family {
  Never,
  PopulationAbove,     // nCitizens > n
  BuildingKind,        // at least max(1, amount) placed buildings of kind n
  BuildingKinds,       // at least one placed building of a kind in [n, m]
  StockAbove,          // the field > amount
  ObjectiveDone,       // the objective at position n is done
  FightersAtLeast,     // at least n citizens of a fighting kind (word list m), two citizens or more
  FightersOnlyAtLeast, // the same without the population test
  Multirace,           // two citizens or more, one of them undead or orc
  MultiraceAbove,      // 1 + the undead and orc citizens > amount
  SelectedWorking,
  SelectedHumanoid,
  SelectedWithoutMount,
  SelectedHasMount,
  WaveAtLeast,         // the last wave >= n
  BossesAtLeast,       // the last wave / 10 >= n
  DefeatedAtLeast,     // defeatedEnemies >= n
  RecordsAtLeast,      // the records' sum of a column >= n
  DeathsAtLeast,       // deaths >= n
  CastleAtLeast,       // castleLevel >= amount
};

// One table entry. What n and m mean depends on the family. The two member pointers stay null
// except for StockAbove, which reads stock, and RecordsAtLeast, which reads column; Holds
// dereferences them without a test, so an entry of either family must set its pointer.
struct Rule {
  Family family = Family::Never;
  int n = 0;
  int m = 0;
  int KingdomLedger::*stock = nullptr;
  std::int32_t Record::*column = nullptr;
};

// The table's size, and the bound both public functions check. It must stay above the highest
// requirement number given a rule, because the table is filled without a range check.
constexpr int memberCount = 154;
using Table = std::array<Rule, memberCount>;

// The fighting kinds' words: the first list counts knights, the second does not.
constexpr std::array<std::string_view, 5> fightersWithKnights = {"Soldier", "Captain", "Ranger", "Warrior",
                                                                 "Knight"};
constexpr std::array<std::string_view, 4> fighters = {"Soldier", "Captain", "Ranger", "Warrior"};

constexpr int Index(Requirement r) { return static_cast<int>(r); }

// Builds the table from small helpers that each fill only the fields their family uses. A
// requirement set twice keeps the later rule.
Table MakeTable() {
  using R = Requirement;
  // Value-initialised, so each entry starts as Never and a requirement without a rule is simply
  // not met.
  Table t{};
  auto set = [&t](R r, Rule rule) { t[Index(r)] = rule; };
  auto family = [](Family f, int n = 0, int m = 0) { return Rule{f, n, m, nullptr, nullptr}; };
  auto stock = [](int KingdomLedger::*field) { return Rule{Family::StockAbove, 0, 0, field, nullptr}; };
  // The same column can serve several limits; DefeatedOrcs, for example, backs both the 100 and
  // the 500 requirement.
  auto records = [](std::int32_t Record::*column, int n) {
    return Rule{Family::RecordsAtLeast, n, 0, nullptr, column};
  };

  // Each rank shares its limit with one objective. The test is strict: with 25 the requirement
  // fails at 25 citizens and is met at 26.
  for (R r : {R::PopulationFirstRank, R::Objectives_15}) set(r, family(Family::PopulationAbove, 25));
  for (R r : {R::PopulationSecondRank, R::Objectives_16}) set(r, family(Family::PopulationAbove, 50));
  for (R r : {R::PopulationThirdRank, R::Objectives_17}) set(r, family(Family::PopulationAbove, 100));

  // Each building member and the kind it counts.
  const std::initializer_list<std::pair<R, int>> kinds = {
      {R::Building_Wall, 2},          {R::Building_House, 3},           {R::Building_Farm, 4},
      {R::Building_Mill, 5},          {R::Building_Sawmill, 6},         {R::Building_Mine, 7},
      {R::Building_Dock, 8},          {R::Building_Barracks, 9},        {R::Building_TrainingField, 10},
      {R::Building_Tower, 11},        {R::Building_Market, 15},         {R::Building_Graveyard, 16},
      {R::Building_Forge, 17},        {R::Building_WizardTower, 18},    {R::Building_Inn, 20},
      {R::Building_Prision, 21},      {R::Building_Stable, 22},         {R::Building_Tournament, 23},
      {R::Building_AirShipField, 24}, {R::Building_LargeHouse, 25},     {R::Building_Church, 26},
      {R::Building_DoctorsHut, 28},   {R::Building_Arena, 29},          {R::Building_Warehouse, 83},
      {R::Building_LargeWarehouse, 84}, {R::Building_Workshop, 85},     {R::Building_BallistaTower, 86},
      {R::Building_CatapultTower, 87}, {R::Building_TrebuchetTower, 88}, {R::Building_CannonTower, 89},
      {R::Building_Temple, 90},       {R::Building_Oracle, 91},         {R::Building_OrcHut, 92},
      {R::Building_OrcBarracks, 93},  {R::Building_OrcChurch, 94},      {R::Building_OrcTemple, 95},
      {R::Building_ChallengeHorn, 96}, {R::Building_PigLauncher, 97},   {R::Building_FireLauncher, 98},
      {R::Building_BeastTamer, 99},   {R::Building_AnimalFarm, 100},    {R::Building_LegendaryBeastTamer, 101},
      {R::Building_Cript, 102},       {R::Building_LuxuryHouse, 104},   {R::Building_Mansion, 105},
      {R::Building_AppleFarm, 133},   {R::Building_WeaponShop, 139},    {R::Building_ArmorShop, 140},
      {R::Building_HelmetShop, 141},  {R::Building_AccessoriesShop, 142}, {R::Building_MushroomFarm, 150},
      {R::Building_WitchHut, 151},    {R::Building_Mausoleum, 152},
  };
  for (const auto& [r, kind] : kinds) set(r, family(Family::BuildingKind, kind));
  // The holm oak, pine and oak plantations; the weapon, armour, helmet and accessories shops.
  set(R::Building_Plantation, family(Family::BuildingKinds, 130, 132));
  set(R::Building_AnyGearShop, family(Family::BuildingKinds, 139, 142));

  set(R::Resources_Food, stock(&KingdomLedger::food));
  set(R::Resources_Wood, stock(&KingdomLedger::wood));
  set(R::Resources_Stone, stock(&KingdomLedger::stone));
  set(R::Resources_Iron, stock(&KingdomLedger::iron));
  set(R::Resources_Gold, stock(&KingdomLedger::gold));
  set(R::Resources_Housing, stock(&KingdomLedger::housing));
  set(R::Resources_Potions, stock(&KingdomLedger::potions));
  set(R::Resources_Beer, stock(&KingdomLedger::beer));
  set(R::Resources_Mushrooms, stock(&KingdomLedger::mushrooms));
  set(R::Resources_Mounts, stock(&KingdomLedger::mounts));
  set(R::Resources_CanonBall, stock(&KingdomLedger::canonBalls));
  set(R::Resources_Ballista, stock(&KingdomLedger::ballistas));
  set(R::Resources_Catapult, stock(&KingdomLedger::catapults));
  set(R::Resources_Trebuchet, stock(&KingdomLedger::trebuchets));
  set(R::Resources_Cannon, stock(&KingdomLedger::cannons));
  set(R::Resources_MagicPillar, stock(&KingdomLedger::magic_Pillars));

  // Relies on Objectives_1 to Objectives_14 having consecutive numbers. Positions count from 0, so
  // Objectives_1 reads position 0 and Objectives_14 reads position 13; the objectives from 15 on
  // have rules of their own.
  for (int n = 0; n < 14; ++n)
    set(static_cast<R>(Index(R::Objectives_1) + n), family(Family::ObjectiveDone, n));

  set(R::Population_Soldiers, family(Family::FightersAtLeast, 15, 0));
  set(R::Population_Soldiers_SecondRank, family(Family::FightersAtLeast, 50, 1));
  set(R::Objectives_18, family(Family::FightersOnlyAtLeast, 15, 1));
  set(R::Objectives_19, family(Family::FightersOnlyAtLeast, 50, 1));
  set(R::Population_Multirace, family(Family::Multirace));
  set(R::Objectives_20, family(Family::MultiraceAbove));

  set(R::Citizen_Building_Assigned, family(Family::SelectedWorking));
  set(R::Citizen_Humanoid, family(Family::SelectedHumanoid));
  set(R::Citizen_Without_Mount, family(Family::SelectedWithoutMount));
  set(R::Citizen_Has_Mount, family(Family::SelectedHasMount));

  set(R::Combat_Invasions_10, family(Family::WaveAtLeast, 10));
  set(R::Combat_Invasions_50, family(Family::WaveAtLeast, 50));
  set(R::Combat_Invasions_100, family(Family::WaveAtLeast, 100));
  set(R::Combat_Enemies_100, family(Family::DefeatedAtLeast, 100));
  set(R::Combat_Enemies_250, family(Family::DefeatedAtLeast, 250));
  set(R::Combat_Enemies_500, family(Family::DefeatedAtLeast, 500));
  set(R::Combat_Enemies_750, family(Family::DefeatedAtLeast, 750));
  set(R::Combat_Enemies_1000, family(Family::DefeatedAtLeast, 1000));
  set(R::Combat_Humans_100, records(&Record::DefeatedHumans, 100));
  set(R::Combat_Humans_500, records(&Record::DefeatedHumans, 500));
  set(R::Combat_Orcs_100, records(&Record::DefeatedOrcs, 100));
  set(R::Combat_Orcs_500, records(&Record::DefeatedOrcs, 500));
  set(R::Combat_Undead_100, records(&Record::DefeatedUndeads, 100));
  set(R::Combat_Undead_500, records(&Record::DefeatedUndeads, 500));
  set(R::Combat_Beasts_100, records(&Record::DefeatedBeasts, 100));
  set(R::Combat_Beasts_500, records(&Record::DefeatedBeasts, 500));
  set(R::Combat_SeaDwellers_100, records(&Record::DefeatedSeaDwellers, 100));
  set(R::Combat_SeaDwellers_500, records(&Record::DefeatedSeaDwellers, 500));
  set(R::Combat_Boss_1, family(Family::BossesAtLeast, 1));
  set(R::Combat_Boss_5, family(Family::BossesAtLeast, 5));
  set(R::Combat_Boss_10, family(Family::BossesAtLeast, 10));
  set(R::Combat_Boss_25, family(Family::BossesAtLeast, 25));
  set(R::Combat_Boss_50, family(Family::BossesAtLeast, 50));
  set(R::Combat_Boss_100, family(Family::BossesAtLeast, 100));
  set(R::Combat_Casualties_50, family(Family::DeathsAtLeast, 50));
  set(R::Combat_Casualties_100, family(Family::DeathsAtLeast, 100));
  set(R::CastleLevel, family(Family::CastleAtLeast));
  // Everything left is never met: None, Building_Amount, the sciences, the thieves' den, the tree house,
  // the spikes and the player's unlock action.
  return t;
}

// The table is a function-local static, so it is built once, on the first call, and initialisation
// is thread-safe.
const Table& Rules() {
  static const Table table = MakeTable();
  return table;
}

// A case-sensitive substring test, so a kind such as "OrcWarrior" matches both "Orc" and
// "Warrior".
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// True at the first word found, so a text holding two of the words still counts once.
template <std::size_t N>
bool AnyWord(std::string_view text, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [text](std::string_view w) { return Contains(text, w); });
}

// The two halves read different fields: undead are recognised by race, orcs by kind. A citizen
// matching both is counted once.
bool UndeadOrOrc(const RequirementState::Citizen& c) { return Contains(c.race, "Undead") || Contains(c.kind, "Orc"); }

// Counts the citizens that pass `test`, stopping once `enough` are found.
template <class Test>
int CountCitizens(const RequirementState& state, int enough, Test test) {
  int found = 0;
  // The limit is tested only after a match, so the result never exceeds max(1, enough). With
  // enough at 0 the first match still counts and ends the loop, giving 1; without a match the
  // result is 0.
  for (const auto& c : state.citizens)
    if (test(c) && ++found >= enough) break;
  return found;
}

// List 0 includes knights and any other number leaves them out. The result is capped by enough, so
// it can answer "at least that many" but is not a full head count.
int Fighters(const RequirementState& state, int wordList, int enough) {
  return CountCitizens(state, enough, [wordList](const RequirementState::Citizen& c) {
    return wordList == 0 ? AnyWord(c.kind, fightersWithKnights) : AnyWord(c.kind, fighters);
  });
}

// The ledger's own count, not the length of the citizen list; without a ledger it is 0, which
// fails the tests for two citizens or more.
int Population(const RequirementState& state) { return state.kingdom ? state.kingdom->nCitizens : 0; }

}  // namespace

// Tells a caller whether the requirement's test uses state.citizens. It must stay in step with the
// cases in Holds that call Fighters or CountCitizens. The Selected families return false because
// they read state.selected, and the population families because they read the ledger. A number
// outside the table gives false, as in Holds.
bool RequirementRules::ReadsCitizens(Requirement requirement) {
  const int index = static_cast<int>(requirement);
  if (index < 0 || index >= memberCount) return false;
  switch (Rules()[index].family) {
    case Family::FightersAtLeast:
    case Family::FightersOnlyAtLeast:
    case Family::Multirace:
    case Family::MultiraceAbove:
      return true;
    default:
      return false;
  }
}

// Only some families use amount: BuildingKind, StockAbove, MultiraceAbove and CastleAtLeast. The
// others take their limits from the table and ignore it. Missing data, such as no ledger or no
// selected citizen, makes the tests that need it fail.
bool RequirementRules::Holds(Requirement requirement, int amount, const RequirementState& state) {
  const int index = static_cast<int>(requirement);
  if (index < 0 || index >= memberCount) return false;
  const Rule& rule = Rules()[index];
  const KingdomLedger* kingdom = state.kingdom;
  const auto& selected = state.selected;
  switch (rule.family) {
    case Family::Never:
      return false;
    case Family::PopulationAbove:
      return kingdom && kingdom->nCitizens > rule.n;
    case Family::BuildingKind: {
      // An amount of 0 or less still asks for one building. With amount 3, the loop returns at the
      // third building of the kind; with only two placed it runs out and the answer is false.
      const int needed = std::max(1, amount);
      int found = 0;
      for (int kind : state.buildingKinds)
        if (kind == rule.n && ++found >= needed) return true;
      return false;
    }
    case Family::BuildingKinds:
      // Both ends of the range count, and amount plays no part: one building of kind 130, 131 or
      // 132 is enough for the plantation requirement.
      return std::any_of(state.buildingKinds.begin(), state.buildingKinds.end(),
                         [&rule](int kind) { return kind >= rule.n && kind <= rule.m; });
    case Family::StockAbove:
      // Strictly more than amount: with amount 10, a stock of 10 fails and 11 passes. The null
      // test has to come first, since the member pointer is applied to the ledger.
      return kingdom && kingdom->*rule.stock > amount;
    case Family::ObjectiveDone:
      // The size test guards the index, so a list shorter than the objective's position means not
      // done.
      return static_cast<std::size_t>(rule.n) < state.objectivesDone.size() && state.objectivesDone[rule.n];
    case Family::FightersAtLeast:
      // The population test comes first and saves the walk through the citizens when it fails. It
      // also makes this family need the ledger, unlike the next one, which works from the citizen
      // list alone.
      return Population(state) >= 2 && Fighters(state, rule.m, rule.n) >= rule.n;
    case Family::FightersOnlyAtLeast:
      return Fighters(state, rule.m, rule.n) >= rule.n;
    case Family::Multirace:
      // One match settles it, so the count stops at the first undead or orc.
      return Population(state) >= 2 && CountCitizens(state, 1, UndeadOrOrc) >= 1;
    case Family::MultiraceAbove: {
      // 1 + the count > amount: enough once the count reaches amount (and always for a negative amount).
      const int enough = std::max(0, amount);
      // With amount 3 the count stops at 3 and 1 + 3 > 3 holds, while 2 matches give 3 > 3, which
      // is false. Amounts of 0 or less hold even with no match.
      return 1 + CountCitizens(state, enough, UndeadOrOrc) > amount;
    }
    case Family::SelectedWorking:
      return selected && selected->workBuilding != 0;
    case Family::SelectedHumanoid:
      // Races are compared whole here, unlike the substring tests used for counting, and an orc is
      // told by race rather than by kind. Among the undead, only the kind "ReaperGhost" is left
      // out.
      return selected && (selected->race == "Human" || selected->race == "Orc" ||
                          (selected->race == "Undead" && selected->kind != "ReaperGhost"));
    case Family::SelectedWithoutMount:
      // Both mount tests need a selected citizen, so with none selected neither holds and one is
      // not simply the opposite of the other.
      return selected && !selected->mounted;
    case Family::SelectedHasMount:
      return selected && selected->mounted;
    case Family::WaveAtLeast:
      return state.lastWave >= rule.n;
    case Family::BossesAtLeast:
      // Integer division counts one boss per full ten waves: wave 49 gives 4 and fails a limit of
      // 5, wave 50 gives 5 and meets it.
      return state.lastWave / 10 >= rule.n;
    case Family::DefeatedAtLeast:
      return kingdom && kingdom->defeatedEnemies >= rule.n;
    case Family::RecordsAtLeast: {
      // The column is 32 bits wide and is summed over all records, so the total is kept in 64 bits
      // to avoid overflow. The loop returns as soon as the running sum reaches the limit: records
      // of 60 and 40 meet a limit of 100 at the second one.
      std::int64_t sum = 0;
      for (const Record& record : state.records)
        if ((sum += record.*rule.column) >= rule.n) return true;
      return false;
    }
    case Family::DeathsAtLeast:
      return kingdom && kingdom->deaths >= rule.n;
    case Family::CastleAtLeast:
      // The required level comes from the caller's amount, not from the table, and reaching it
      // exactly is enough.
      return kingdom && kingdom->castleLevel >= amount;
  }
  // Reached only by a family value that has no case above.
  return false;
}
