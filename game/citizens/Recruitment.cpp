/*
 * Recruitment runs in two steps: numbers are made first, as a Recruit drawn by kind and rank, and
 * a pooled figure takes them when the pool calls back, perhaps later. Offers hold such numbers on
 * components of the roster's object, and `costs` holds their prices beside them, so the two have
 * to be renewed together. Buying and granting both go through AddInfoToCitizenstats, JoinTogether
 * and JoinRoster in that order, while a summoned fighter takes only the first of these. Wake has
 * to run first, since it supplies the roster and the kingdom the other methods work on.
 */
#include "game/citizens/Recruitment.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/Requirement.h"
#include "game/localisation/TextManager.h"

namespace {

using K = CitizenKind;

// The kinds offers are drawn from, by a number from 2 to 34 less 2.
constexpr std::array<CitizenKind, 33> drawnKinds = {
    K::Soldier,    K::Farmer,       K::Fisherman,      K::Woodcutter,     K::Miner,           K::Merchant,
    K::Blacksmith, K::Bartender,    K::Captain,        K::Paladin,        K::FemaleFarmer,    K::FemaleMerchant,
    K::Jester,     K::Knight,       K::PrisionGuard,   K::Ranger,         K::Skeleton,        K::SkeletonWarrior,
    K::OrcFarmer,  K::FemaleOrc,    K::Wizard,         K::Doctor,         K::Thief,           K::Templar,
    K::OrcSoldier, K::OrcShaman,    K::OrcArcher,      K::SkeletonArcher, K::SkeletonThief,   K::Witch,
    K::Zombie,     K::Vampire,      K::Devil};

// One kind and the building that brings it. A kind may have only one entry that counts, because
// Available stops at the first match.
struct Availability {
  CitizenKind kind;
  Requirement requirement;
};
// The position in this table is the index into the answers of BroughtNow, so both sides have to
// walk it in the same order. A building that brings two kinds is simply asked for twice. Gladiator
// stands here but not among the drawn kinds; Devil is drawn but has no entry, so a draw of it is
// rejected and repeated.
constexpr Availability broughtBy[] = {
    {K::Knight, Requirement::Building_Tournament},       {K::Captain, Requirement::Building_Barracks},
    {K::Soldier, Requirement::Building_Barracks},        {K::Paladin, Requirement::Building_Church},
    {K::Templar, Requirement::Building_Church},          {K::Ranger, Requirement::Building_TrainingField},
    {K::Woodcutter, Requirement::Building_Sawmill},      {K::Miner, Requirement::Building_Mine},
    {K::Fisherman, Requirement::Building_Dock},          {K::Merchant, Requirement::Building_Market},
    {K::FemaleMerchant, Requirement::Building_Market},   {K::Blacksmith, Requirement::Building_Forge},
    {K::Wizard, Requirement::Building_WizardTower},      {K::PrisionGuard, Requirement::Building_Prision},
    {K::Jester, Requirement::Building_Inn},              {K::Bartender, Requirement::Building_Inn},
    {K::OrcFarmer, Requirement::Building_OrcHut},        {K::FemaleOrc, Requirement::Building_OrcHut},
    {K::Skeleton, Requirement::Building_Graveyard},      {K::Zombie, Requirement::Building_Graveyard},
    {K::SkeletonWarrior, Requirement::Building_Cript},   {K::SkeletonArcher, Requirement::Building_Cript},
    {K::OrcSoldier, Requirement::Building_OrcBarracks},  {K::OrcArcher, Requirement::Building_OrcBarracks},
    {K::Gladiator, Requirement::Building_Arena},         {K::Thief, Requirement::Building_ThiefsDen},
    {K::Doctor, Requirement::Building_DoctorsHut},       {K::OrcShaman, Requirement::Building_OrcChurch},
    {K::SkeletonThief, Requirement::Building_Mausoleum}, {K::Vampire, Requirement::Building_Mausoleum},
    {K::Witch, Requirement::Building_WitchHut}};

// The rank bonuses of a group of kinds: hit points c x R(c+1, c+hpUpTo) (0: the fisherman's c x R(1, 5)),
// up to two skills c x R(c+1, c+upTo), and whether the rank makes a fighter.
struct RankGroup {
  // The numeric values of CitizenKind; renumbering that enum would move the bonuses to other
  // kinds.
  std::vector<int> kinds;
  int hpUpTo;
  // The skill to raise, as a pointer to a member of UnitSheet, with its upTo. An empty pair holds
  // a null pointer and is skipped.
  std::array<std::pair<int UnitSheet::*, int>, 2> skills;
  bool attitude = false;
};
// NewCitizen stops at the first group that holds the kind, so a number listed in two groups would
// get only the earlier bonuses. A kind in no group still gets the level bonus.
const std::vector<RankGroup> rankGroups = {
    {{1, 2, 3, 27}, 10, {{{&UnitSheet::leadership, 5}, {&UnitSheet::combat, 10}}}},
    {{4, 5, 6, 7, 17, 23, 26, 88, 89}, 10, {{{&UnitSheet::leadership, 3}, {&UnitSheet::combat, 6}}}, true},
    {{8, 9, 20, 21}, 5, {{{&UnitSheet::farming, 6}, {&UnitSheet::gathering, 3}}}},
    {{10}, 5, {{{&UnitSheet::gathering, 6}, {}}}},
    {{11}, 5, {{{&UnitSheet::mining, 6}, {}}}},
    {{12}, 0, {{{&UnitSheet::fishing, 6}, {}}}},
    {{13, 14, 19}, 5, {{{&UnitSheet::trade, 6}, {}}}},
    {{15}, 5, {{{&UnitSheet::craft, 6}, {}}}},
    {{16, 86}, 10, {{{&UnitSheet::leadership, 15}, {&UnitSheet::combat, 5}}}},
    {{28, 90}, 5, {{{&UnitSheet::combat, 5}, {}}}},
    {{29}, 10, {{{&UnitSheet::leadership, 15}, {}}}},
    {{31}, 10, {{{&UnitSheet::leadership, 15}, {&UnitSheet::combat, 7}}}},
};

bool In(int k, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

// The fighting kinds: a new citizen of one of them comes with its combat attitude.
bool FightingKind(int k) {
  // These are CitizenKind values too, and have to follow any renumbering. The attitude set from
  // here applies at each rank, whereas a group's `attitude` counts only from rank 2.
  return (k >= 1 && k <= 7) || k == 16 || (k >= 23 && k <= 28) || k == 31 || In(k, {88, 89, 90, 109});
}

// Holds references rather than pointers because the figure or the roster may be gone when the two
// seconds are over; both are tested after the wait, not before it.
engine::Routine CheckKingdomSituation(engine::Ref<CitizenStats> citizen, engine::Ref<CitizenController> roster) {
  co_await engine::WaitForSeconds{2.0};
  if (citizen && roster && roster->KingdomUnderAttack()) citizen->Alert();
}

}  // namespace

// The roster is kept even without a hub. The other references then stay empty, and the methods
// that use them have to test them.
void Recruitment::Wake(CitizenController& roster, const GameController* hub) {
  roster_ = &roster;
  if (!hub) return;
  dM = hub->dM;
  uIC = hub->hudScreens();
  kingdomControl = hub->kingdomControl;
  inputControl = hub->inputScreens();
  requirements = hub->Requirements;
}

// Fills only the empty places, so it can be called before each use: existing offers keep their
// component and their numbers.
void Recruitment::MakeOfferObjects() {
  if (!roster_ || !roster_->gameObject()) return;
  for (auto* offer : {&newRecruit1, &newRecruit2, &newRecruit3})
    if (!*offer) *offer = roster_->gameObject()->AddComponent<CitizenStats>();
}

int Recruitment::Draw(int a, int b) { return draw ? draw(a, b) : engine::Random::Range(a, b); }

CitizenStats* Recruitment::Offer(int rank) const {
  switch (rank) {
    case 1: return newRecruit1.get();
    case 2: return newRecruit2.get();
    case 3: return newRecruit3.get();
    default: return nullptr;
  }
}

// Hit points, hunger and happiness do not count. A sheet with combat 10, farming 4, level 3 and
// nothing else costs 17.
int Recruitment::FullPrice(const UnitSheet& u) {
  return u.leadership + u.combat + u.farming + u.gathering + u.mining + u.fishing + u.trade + u.craft + u.level;
}

// A kind outside the roster has its figure under the prefixed name, so a kind named X is found at
// "SummonedX".
std::string Recruitment::FigureAddress(CitizenKind kind) {
  const std::string name(CitizenKindName(kind));
  return IsRosterKind(kind) ? name : "Summoned" + name;
}

const std::array<CitizenKind, 33>& Recruitment::DrawnKinds() { return drawnKinds; }

CitizenKind Recruitment::RandomKind() {
  // The upper end is exclusive, so this gives 2 to 34. The clamp below keeps the index within 0 to
  // 32 even when a replaced `draw` returns something outside its range.
  const int r = Draw(2, 35);
  return drawnKinds[static_cast<std::size_t>(std::clamp(r, 2, 34) - 2)];
}

bool Recruitment::CheckCitizenKindAvailability(CitizenKind kind) const { return Available(kind, BroughtNow()); }

// Asks for all the table's buildings in a single call. Without a requirement controller every
// answer is false, which leaves just the kinds that always come.
std::vector<bool> Recruitment::BroughtNow() const {
  std::array<Requirement, std::size(broughtBy)> asked{};
  for (std::size_t i = 0; i < asked.size(); ++i) asked[i] = broughtBy[i].requirement;
  const GameRequirementController* progress = requirements.get();
  return progress ? progress->GetRequirements(asked, 0) : std::vector<bool>(asked.size(), false);
}

bool Recruitment::Available(CitizenKind kind, const std::vector<bool>& brought) {
  // These four need no building and pass even with an empty `brought`; NewCitizen relies on that
  // to avoid looking at the kingdom.
  if (In(static_cast<int>(kind), {static_cast<int>(K::Farmer), static_cast<int>(K::FemaleFarmer),
                                  static_cast<int>(K::Gorgon), static_cast<int>(K::Golem)}))
    return true;
  // The size test makes an empty or short list of answers mean "not available" instead of reading
  // past its end.
  for (std::size_t i = 0; i < std::size(broughtBy); ++i)
    if (broughtBy[i].kind == kind) return i < brought.size() && brought[i];
  return false;
}

// Returns a pointer into baseRows_, which is filled at most once and so does not move afterwards.
// None is returned when no row has the kind's name.
const SQL::Tablas::Citizens* Recruitment::BaseRow(CitizenKind kind) {
  // Without a data manager the flag stays down, so a later call tries again. With one it goes up
  // before the reading, so a reading that throws is not repeated: the rows stay empty and each
  // kind is then without a base row.
  if (!baseRowsRead_ && dM) {
    baseRowsRead_ = true;
    // The names the offers draw, read at once with the base rows (the first offers come at the end of
    // the loading): each first draw of a name no longer reads the game data on its own.
    if (const GameController* hub = GameController::OfScene())
      if (TextManager* texts = hub->textManager.get()) texts->ReadTextsStartingWith("CITIZEN_NAME_");
    try {
      baseRows_ = dM->GameData().Rows<SQL::Tablas::Citizens>("Citizens");
    } catch (const std::exception& e) {
      engine::Log::Error("The citizens' base rows cannot be read: {}", e.what());
    }
  }
  const std::string_view name = CitizenKindName(kind);
  const SQL::Tablas::Citizens* last = nullptr;
  // Runs to the end on purpose of the result: when several rows carry the same kind, the last one
  // counts.
  for (const auto& row : baseRows_)
    if (row.Kind == name) last = &row;
  return last;
}

// Chooses the kind, copies its base row and adds the rank's bonuses. With `eventcitizen` the asked
// kind is kept whatever buildings stand.
Recruitment::Recruit Recruitment::NewCitizen(CitizenKind kind, int rank, bool eventcitizen) {
  // A thousand draws without an available kind can only come of a broken source: the farmer is always there.
  // The kingdom is looked at once for all the draws (it does not change between them), and only when
  // the first kind is not one that always comes.
  if (!eventcitizen && !Available(kind, {})) {
    const std::vector<bool> brought = BroughtNow();
    // The asked kind is tested again first, now against the real answers, so it stays when its
    // building stands. Only then do the draws begin; after 1000 of them the farmer ends the loop.
    for (int tries = 0; !Available(kind, brought); ++tries) kind = tries < 1000 ? RandomKind() : K::Farmer;
  }
  Recruit made;
  UnitSheet& u = made.unit;
  // Without a base row the sheet keeps its default values and only the log tells; the attitude and
  // rank bonuses below are still applied to it.
  if (const SQL::Tablas::Citizens* row = BaseRow(kind)) {
    u.id = roster_ ? roster_->NewCitizenId() : 1;
    u.name = roster_ ? roster_->GetRandomName(kind) : "Alex";
    u.level = row->Level;
    u.race = row->Race;
    u.kind = row->Kind;
    u.hP = row->HP;
    u.hunger = row->Hunger;
    u.happiness = row->Happiness;
    u.leadership = row->Leadership;
    u.combat = row->Combat;
    u.farming = row->Farming;
    u.gathering = row->Gathering;
    u.mining = row->Mining;
    u.fishing = row->Fishing;
    u.trade = row->Trade;
    u.craft = row->Craft;
    // Holds the base value only. The rank's bonus below goes to hP, and the figure's maximum is
    // set from hP in AddInfoToCitizenstats.
    u.MaxHP = row->HP;
  } else {
    engine::Log::Error("No base row of kind {}: the new citizen stays empty", CitizenKindName(kind));
  }
  const int k = static_cast<int>(kind);
  if (FightingKind(k)) made.combatAttitude = true;
  // Rank 1, or anything lower, is the plain base row; only a fighting kind's attitude has been
  // added.
  if (rank < 2) return made;
  // The multiplier also shifts the range of the draw, so rank 3 gains far more than 5/2 of rank 2.
  const int c = rank == 2 ? 2 : 5;
  // R(1, 10) at rank 2 is 2 x Draw(3, 12), so 6 to 22 in steps of 2; at rank 3 it is 5 x Draw(6,
  // 15), so 30 to 70 in steps of 5.
  const auto R = [this, c](int from, int upTo) { return c * Draw(c + from, c + upTo); };
  for (const RankGroup& group : rankGroups) {
    if (std::find(group.kinds.begin(), group.kinds.end(), k) == group.kinds.end()) continue;
    // The fisherman's hit points are drawn from 1 to 4, whatever the rank.
    u.hP += group.hpUpTo == 0 ? c * Draw(1, 5) : R(1, group.hpUpTo);
    for (const auto& [skill, upTo] : group.skills)
      if (skill) u.*skill += R(1, upTo);
    if (group.attitude) made.combatAttitude = true;
    break;
  }
  // Each kind gets this, in a group or not: 6 to 12 levels at rank 2, 30 to 45 at rank 3. The
  // level is part of the price.
  u.level += R(1, 5);
  return made;
}

// Overwrites the offer's whole sheet, its id included. The price in `costs` is not touched, so the
// caller has to set it. A rank without an offer object is passed over.
void Recruitment::SetOffer(int rank, const Recruit& data) {
  CitizenStats* offer = Offer(rank);
  if (!offer) return;
  offer->unit = data.unit;
  offer->combatAttitude = data.combatAttitude;
}

// The offers share one id, so it does not tell them apart; a bought citizen gets its own when its
// figure comes.
void Recruitment::OffersTakeId(int id) {
  for (int rank = 1; rank <= 3; ++rank)
    if (CitizenStats* offer = Offer(rank)) offer->SetId(id);
}

// Replaces the numbers of all three offers but not their prices; UpdateRecruitCosts has to follow.
void Recruitment::NewOffers() {
  MakeOfferObjects();
  for (int rank = 1; rank <= 3; ++rank) SetOffer(rank, NewCitizen(RandomKind(), rank, false));
}

void Recruitment::ShowStats(const CitizenStats& offer) const {
  if (Screens* ui = uIC.get()) ui->LoadNewRecruitmentStats(offer);
}

void Recruitment::UpdateRecruitCosts() {
  // Only ever grows the list, so the entries 0 to 2 exist afterwards and longer lists keep their
  // tail.
  costs.resize(std::max<std::size_t>(costs.size(), 3), 0);
  for (int rank = 1; rank <= 3; ++rank) {
    const CitizenStats* offer = Offer(rank);
    // A rank without an offer keeps the price it had.
    if (!offer) continue;
    costs[static_cast<std::size_t>(rank - 1)] = FullPrice(offer->unit);
    ShowStats(*offer);
  }
  if (newRecruit1) OffersTakeId(newRecruit1->Id());
}

const std::vector<int>& Recruitment::SetRecruitCosts() {
  MakeOfferObjects();
  costs.resize(std::max<std::size_t>(costs.size(), 3), 0);
  for (int rank = 1; rank <= 3; ++rank) {
    const CitizenStats* offer = Offer(rank);
    const int x = offer ? FullPrice(offer->unit) : 0;
    // Whole-number division drops the remainder of the third, which is what rounds the price up:
    // 10 becomes 10 - 3 = 7, and 11 becomes 11 - 3 = 8.
    costs[static_cast<std::size_t>(rank - 1)] = x - x / 3;
  }
  // A rank without an offer is priced at 0 above.
  if (costs[0] < costs[1]) {
    SetOffer(2, NewCitizen(RandomKind(), 2, false));
    costs[1] = FullPrice(newRecruit2->unit);
  }
  // Compares with the second price as it stands now, after a possible re-roll. With 20, 30 and 25,
  // offer 2 is re-rolled; if it comes out at 18, then 18 < 25 and offer 3 is re-rolled too, though
  // it was cheaper than the old offer 2.
  if (costs[1] < costs[2]) {
    SetOffer(3, NewCitizen(RandomKind(), 3, false));
    costs[2] = FullPrice(newRecruit3->unit);
  }
  return costs;
}

void Recruitment::FreshOffersShown() {
  NewOffers();
  UpdateRecruitCosts();
  Screens* ui = uIC.get();
  // The prices are discounted here when there is no screen or when the screen's call returns
  // false.
  if (!ui || !ui->LoadNewRecruitmentCosts()) SetRecruitCosts();
  if (ui) ui->LoadRecruitRank(1);
}

// Waits a frame before the first draw.
engine::Routine Recruitment::RandomPeople() {
  co_await engine::NextFrame{};
  FreshOffersShown();
}

// The wait comes before the first renewal. A turn that falls while a menu is open is dropped, not
// postponed: the next chance comes a full interval later. Without screens the offers are renewed
// each time. The loop has no end of its own and runs until its routine is stopped.
engine::Routine Recruitment::IntervalChangeRandomPeople() {
  const engine::WaitForSecondsRealtime wait{RenewalSeconds};
  while (true) {
    co_await wait;
    const Screens* input = inputControl.get();
    if (!input || !input->MenusActive()) FreshOffersShown();
  }
}

void Recruitment::Advise(const std::string& key) const {
  if (roster_) roster_->orders.Advise(key);
}

void Recruitment::NewRecruits() {
  KingdomController* kingdom = kingdomControl.get();
  // Exactly 10 gold is refused; with 11 the renewal goes through and leaves 1.
  if (!kingdom || kingdom->Gold() <= RenewalPrice) {
    Advise("USER_ADVISE_NO_GOLD");
    return;
  }
  NewOffers();
  UpdateRecruitCosts();
  Screens* ui = uIC.get();
  if (!ui || !ui->LoadNewRecruitmentCosts()) SetRecruitCosts();
  // Spent only after the new offers are made, priced and shown; the refusal above returns before
  // anything has changed.
  kingdom->SpendResource(KingdomField::Gold, RenewalPrice);
}

// Copies field by field, so what is not listed here, such as `controlable`, keeps the figure's own
// value. A new field of UnitSheet that a recruit should carry has to be added here as well.
void Recruitment::AddInfoToCitizenstats(CitizenStats& figure, const Recruit& data) {
  const UnitSheet& d = data.unit;
  UnitSheet& u = figure.unit;
  u.id = d.id;
  u.name = d.name;
  u.level = d.level;
  u.race = d.race;
  u.kind = d.kind;
  u.hP = d.hP;
  u.hunger = d.hunger;
  u.happiness = d.happiness;
  u.leadership = d.leadership;
  u.combat = d.combat;
  u.farming = d.farming;
  u.gathering = d.gathering;
  u.mining = d.mining;
  u.fishing = d.fishing;
  u.trade = d.trade;
  u.craft = d.craft;
  // Taken from the hit points with the rank's bonus, not from the sheet's MaxHP, which holds the
  // base value.
  figure.SetMaxHP(d.hP);
  figure.combatAttitude = data.combatAttitude;
  // The figure runs this routine itself, so it is started for bought, granted and summoned figures
  // alike.
  figure.StartCoroutine("CheckKingdomSituation", CheckKingdomSituation(engine::Ref<CitizenStats>(&figure),
                                                                       engine::Ref<CitizenController>(roster_)));
}

// ---------------------------------------------------------------------------------------------
// Buying and granting

void Recruitment::PurchaseCitizen(int rank) {
  const CitizenStats* offer = Offer(rank);
  // The test of `costs` protects the index below; Offer has already limited the rank to 1 to 3.
  if (!offer || costs.size() < 3) {
    engine::Log::Error("PurchaseCitizen({}): {}", rank, offer ? "the offers are not priced yet" : "no such rank");
    return;
  }
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom || !roster_ || !roster_->CitizenPool) {
    engine::Log::Error("PurchaseCitizen({}): the roster has no kingdom or figure pool", rank);
    return;
  }
  if (kingdom->Housing() < 1) {
    Advise("USER_ADVISE_ACCOMODATION_LACK");
    return;
  }
  // The price is fixed here and travels with the callback, like the offer's numbers.
  const int price = costs[static_cast<std::size_t>(rank - 1)];
  const auto kind = CitizenKindFromName(offer->Kind());
  if (!kind || !IsRosterKind(*kind)) {
    engine::Log::Error("PurchaseCitizen({}): the offer's kind '{}' names no citizen", rank, offer->Kind());
    return;
  }
  // Only asks. No gold is taken until the figure has come, so a figure that fails to come costs
  // nothing.
  if (!kingdom->CanPurchase(price)) {
    engine::Log::Info("NOT ENOUGH GOLD!!!!!!!!!!!!");
    return;
  }
  // The offer as it was pressed: a renewal before the figure comes does not change what was bought.
  Recruit data{offer->unit, offer->combatAttitude};
  // The pool may answer after the roster is gone; the callback then finds the reference empty and
  // does nothing.
  engine::Ref<CitizenController> roster(roster_);
  roster_->CitizenPool->InstantiateAPS(FigureAddress(*kind), [roster, data, rank, price](engine::GameObject* figure) {
    if (CitizenController* r = roster.get()) r->recruitment.PurchasedFigureCame(figure, data, rank, price);
  });
}

// Needs the kingdom and the roster to be there. When it returns false the figure has already gone
// back to the pool, so the caller must not touch the citizen again.
bool Recruitment::JoinTogether(CitizenStats& citizen, const std::function<bool()>& pay) {
  KingdomController* kingdom = kingdomControl.get();
  const KingdomLedger before = kingdom->ledger;
  // Undoing cuts both lists back to these lengths, which is right only as long as AddCitizenInfo
  // appends at the end.
  const std::size_t rows = roster_->citizenData->size(), records = roster_->citizenRecords->size();
  const auto undo = [&] {
    kingdom->ledger = before;
    roster_->citizenData->resize(rows);
    roster_->citizenRecords->resize(records);
    PoolingSystem::DestroyAPS(citizen.gameObject());
  };
  DataManager* data = dM.get();
  bool paid = false;
  // `pay` runs inside the save so that the ledger it changes and the citizen's rows are written
  // together. A refusal returns before any row is added.
  const auto writes = [&] {
    paid = pay();
    if (!paid) return;
    roster_->AddCitizenInfo(citizen);
    kingdom->UpdateKingdomStorage();
  };
  // Without a data manager the same steps run outside a transaction, and there is no failure to
  // undo.
  if (!data) {
    writes();
  } else if (!data->SaveTogether("the new citizen " + std::to_string(citizen.Id()) + " and the kingdom", writes)) {
    undo();
    // The ledger has just been put back, so the resource display is refreshed to match it.
    if (Screens* ui = uIC.get()) ui->ActivateResourcesTexts();
    return false;
  }
  // Reached on a refusal without a failed save; the failed save has returned above, so the figure
  // is not given back twice.
  if (!paid) PoolingSystem::DestroyAPS(citizen.gameObject());
  return paid;
}

// Called only after JoinTogether succeeded, and once per citizen: the roster's list is not
// searched for duplicates, only the list of those outside is.
void Recruitment::JoinRoster(CitizenStats& citizen) {
  roster_->citizenList.emplace_back(&citizen);
  auto& outside = roster_->citizensOutside;
  if (std::none_of(outside.begin(), outside.end(), [&citizen](const auto& c) { return c.get() == &citizen; }))
    outside.emplace_back(&citizen);
  roster_->budget.CitizenJoined(citizen);
}

void Recruitment::PurchasedFigureCame(engine::GameObject* figure, Recruit data, int rank, int price) {
  CitizenStats* citizen = figure ? figure->GetComponent<CitizenStats>() : nullptr;
  if (!citizen) {
    engine::Log::Error("PurchaseCitizen({}): the figure of {} has no citizen unit; nothing is paid", rank,
                       data.unit.kind);
    return;
  }
  KingdomController* kingdom = kingdomControl.get();
  // The id is taken now, not from the offer: the three offers share theirs, and others may have
  // joined since the press.
  data.unit.id = roster_->NewCitizenId();
  AddInfoToCitizenstats(*citizen, data);
  const bool joined = JoinTogether(*citizen, [kingdom, price] {
    // Asked again: another purchase may have spent the gold since the press.
    if (kingdom->Purchase(price)) return true;
    engine::Log::Info("NOT ENOUGH GOLD!!!!!!!!!!!!");
    return false;
  });
  if (!joined) return;
  JoinRoster(*citizen);
  BehaviourBudget& budget = roster_->budget;
  if (!budget.yieldAIBehaviourCalls) budget.FragmentedBehaviourCalls();
  // Only the bought rank is drawn again. Its price is the full one, without the discount, and the
  // other two offers keep their numbers and prices.
  SetOffer(rank, NewCitizen(RandomKind(), rank, false));
  costs[static_cast<std::size_t>(rank - 1)] = FullPrice(Offer(rank)->unit);
  ShowStats(*Offer(rank));
  // The new offer's id is passed on so that the three are alike again.
  OffersTakeId(Offer(rank)->Id());
  roster_->PlaceCitizen(*citizen);
  if (Screens* ui = uIC.get()) {
    ui->ActivateResourcesTexts();
    ui->LoadRecruitmentByRank(rank, costs);
  }
  EventManager::TriggerEvent("CheckPopulationObjectives");
}

void Recruitment::AddSpecificCitizen(CitizenKind kind, int rank, std::function<void(CitizenStats&)> joined) {
  KingdomController* kingdom = kingdomControl.get();
  if (!kingdom || !roster_ || !roster_->CitizenPool) {
    engine::Log::Error("AddSpecificCitizen({}): the roster has no kingdom or figure pool", CitizenKindName(kind));
    return;
  }
  // Tested here to spare the figure, and again in GrantedFigureCame, where it decides.
  if (kingdom->NCitizens() >= kingdom->GetMaxCitizens()) {
    Advise("USER_ADVISE_MAX_CITIZENS");
    return;
  }
  if (!IsRosterKind(kind)) {
    engine::Log::Error("AddSpecificCitizen: {} is no kind of citizen", CitizenKindName(kind));
    return;
  }
  // Made before the figure is asked for; the id in it is replaced when the figure comes.
  const Recruit data = NewCitizen(kind, rank, true);
  engine::Ref<CitizenController> roster(roster_);
  roster_->CitizenPool->InstantiateAPS(FigureAddress(kind), [roster, data, joined = std::move(joined)](engine::GameObject* figure) {
    if (CitizenController* r = roster.get()) r->recruitment.GrantedFigureCame(figure, data, joined);
  });
}

// Follows the purchase's steps, but the booking adds a citizen instead of taking gold, and all
// three offers are renewed afterwards, not just one.
void Recruitment::GrantedFigureCame(engine::GameObject* figure, Recruit data,
                                    const std::function<void(CitizenStats&)>& then) {
  CitizenStats* citizen = figure ? figure->GetComponent<CitizenStats>() : nullptr;
  if (!citizen) {
    engine::Log::Error("AddSpecificCitizen: the figure of {} has no citizen unit", data.unit.kind);
    return;
  }
  KingdomController* kingdom = kingdomControl.get();
  data.unit.id = roster_->NewCitizenId();
  AddInfoToCitizenstats(*citizen, data);
  const bool joined = JoinTogether(*citizen, [kingdom] {
    // Two grants on their way together may meet the maximum between the call and the figure.
    if (kingdom->NCitizens() >= kingdom->GetMaxCitizens()) return false;
    // Booked inside the save, so a failed save takes the count back along with the rest of the
    // ledger.
    kingdom->AddKingdomFieldResource(KingdomField::NCitizens, 1);
    return true;
  });
  if (!joined) return;
  JoinRoster(*citizen);
  if (costs.empty()) SetRecruitCosts();
  NewOffers();
  UpdateRecruitCosts();
  Screens* ui = uIC.get();
  if (ui) ui->ReloadRecruitmenRanks();
  if (!ui || !ui->LoadNewRecruitmentCosts()) SetRecruitCosts();
  roster_->PlaceCitizen(*citizen);
  // Comes last, so the receiver gets a citizen that is saved, listed and placed.
  if (then) then(*citizen);
}

engine::GameObject* Recruitment::SummonTemporaryCitizen(CitizenKind kind, std::function<void(engine::GameObject*)> then) {
  if (!roster_ || !roster_->CitizenPool) {
    engine::Log::Error("SummonTemporaryCitizen({}): the roster has no figure pool", CitizenKindName(kind));
    return nullptr;
  }
  // Rank 1 means the kind's base values without bonuses; the building is not asked for.
  const Recruit data = NewCitizen(kind, 1, true);
  engine::Ref<CitizenController> roster(roster_);
  // What the pool handed over within this call (it may hand the figure over later).
  auto atOnce = std::make_shared<std::pair<engine::GameObject*, bool>>(nullptr, true);
  roster_->CitizenPool->InstantiateAPS(FigureAddress(kind), [roster, data, then, atOnce](engine::GameObject* figure) {
    CitizenController* r = roster.get();
    CitizenStats* unit = figure ? figure->GetComponent<CitizenStats>() : nullptr;
    if (r && unit) {
      // Neither JoinTogether nor JoinRoster follows, so no row, ledger entry or list place is made
      // for this fighter.
      r->recruitment.AddInfoToCitizenstats(*unit, data);
      unit->unit.controlable = false;
      // Has to come after AddInfoToCitizenstats, which sets the attitude from the kind.
      unit->combatAttitude = true;
      r->budget.AppendSummoned(unit->combatBehavoiur);
      // Alerts the fighter at once; the check started with its numbers would do so only two
      // seconds later.
      if (r->KingdomUnderAttack()) unit->Alert();
    } else {
      engine::Log::Error("SummonTemporaryCitizen: the figure of {} has no citizen unit", data.unit.kind);
    }
    // The flag is up only while InstantiateAPS runs, so a later figure reaches the caller through
    // `then` alone. `then` is called on a failure too, and may get a null figure.
    if (atOnce->second) atOnce->first = figure;
    if (then) then(figure);
  });
  atOnce->second = false;
  return atOnce->first;
}
