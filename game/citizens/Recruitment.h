#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/UnitSheet.h"
#include "game/data/tables/Citizens.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class GameObject;
}
class CitizenController;
class CitizenStats;
class DataManager;
class GameController;
class GameRequirementController;
class KingdomController;

// How the kingdom grows: three priced offers of ranks 1 to 3 bought into the roster, renewed every six
// minutes of real time or for 10 gold; citizens granted by rewards; fighters summoned by spells, never
// saved. A new citizen is made from its kind's base row and a rank; its figure comes from the roster's
// pool, and a bought or granted one lands with its rows and the kingdom's row in one transaction.
class Recruitment {
 public:
  // A new citizen's numbers before a figure takes them: the base row's values with the rank's bonuses.
  struct Recruit {
    UnitSheet unit;
    bool combatAttitude = false;
  };

  // The offers of ranks 1, 2 and 3: data only, on the roster's own object, made with the first offers.
  engine::Ref<CitizenStats> newRecruit1, newRecruit2, newRecruit3;
  // Entries 0 to 2: the prices of offers 1 to 3; empty until the first offers are priced.
  std::vector<int> costs;
  // Seconds of real time between two free renewals.
  static constexpr double RenewalSeconds = 360.0;
  // What a paid renewal costs; the kingdom needs more than that.
  static constexpr int RenewalPrice = 10;
  // A whole number in [a, b): the game's random source unless a test drives it to its ends.
  std::function<int(int, int)> draw;

  void Wake(CitizenController& roster, const GameController* hub);
  // The three offer objects on the roster's object.
  void MakeOfferObjects();

  // A citizen of the kind (an unavailable one replaced by drawn kinds unless it is a reward's) at a rank.
  Recruit NewCitizen(CitizenKind kind, int rank, bool eventcitizen);
  // One of the 33 kinds offers are drawn from.
  CitizenKind RandomKind();
  // Those kinds, in the order of their draw.
  static const std::array<CitizenKind, 33>& DrawnKinds();
  // The kingdom holds a building that brings the kind (four kinds always come, most never).
  bool CheckCitizenKindAvailability(CitizenKind kind) const;
  // Entry i: whether the i-th of the buildings that bring a kind stands now (one look at the kingdom).
  std::vector<bool> BroughtNow() const;
  // The same answer as CheckCitizenKindAvailability, from a look already taken.
  static bool Available(CitizenKind kind, const std::vector<bool>& brought);
  // The sum of the eight skills and the level.
  static int FullPrice(const UnitSheet& unit);
  // The offer of a rank (1 to 3), none for another.
  CitizenStats* Offer(int rank) const;

  // The first offers, one frame after the roster has loaded.
  engine::Routine RandomPeople();
  // Every six minutes of real time, unless a menu is open, three new offers.
  engine::Routine IntervalChangeRandomPeople();
  // Three new offers for 10 gold.
  void NewRecruits();
  // The offers' full prices into entries 0 to 2, each shown, offers 2 and 3 taking offer 1's id.
  void UpdateRecruitCosts();
  // The full prices, discounted to two thirds (rounded up); offer 2 re-rolled when dearer than offer 1,
  // then offer 3 when dearer than offer 2, each re-rolled one at its full price.
  const std::vector<int>& SetRecruitCosts();
  // Buys the offer of a rank: checked at the press, paid in the frame its figure joins.
  void PurchaseCitizen(int rank);
  // A reward's citizen of the kind and rank (no availability or housing check).
  // `joined` hears the citizen once its figure came and it joined the roster.
  void AddSpecificCitizen(CitizenKind kind, int rank, std::function<void(CitizenStats&)> joined = {});
  // A temporary fighter on the player's side, outside the roster: the figure when the pool has it at
  // once (else none, and `then` hears it when it comes).
  engine::GameObject* SummonTemporaryCitizen(CitizenKind kind,
                                             std::function<void(engine::GameObject*)> then = {});
  // The figure takes the new citizen's numbers, its hit points as its maximum, and is alerted 2 s later
  // when the kingdom is under attack.
  void AddInfoToCitizenstats(CitizenStats& figure, const Recruit& data);
  // The pool address of a kind's figure on the player's side.
  static std::string FigureAddress(CitizenKind kind);

 private:
  void NewOffers();
  // Three new offers priced and shown, rank 1 selected.
  void FreshOffersShown();
  void SetOffer(int rank, const Recruit& data);
  // Offers 1 to 3 take that id.
  void OffersTakeId(int id);
  const SQL::Tablas::Citizens* BaseRow(CitizenKind kind);
  void Advise(const std::string& key) const;
  void ShowStats(const CitizenStats& offer) const;
  // The bought figure has come: the payment, the rows and the kingdom's row together, then the roster.
  void PurchasedFigureCame(engine::GameObject* figure, Recruit data, int rank, int price);
  void GrantedFigureCame(engine::GameObject* figure, Recruit data, const std::function<void(CitizenStats&)>& joined = {});
  // The citizen's rows and the kingdom's row in one transaction; on a failure the kingdom and the lists
  // are put back and the figure returned. `pay` books the citizen in the kingdom (false: it refused).
  bool JoinTogether(CitizenStats& citizen, const std::function<bool()>& pay);
  void JoinRoster(CitizenStats& citizen);
  int Draw(int a, int b);

  CitizenController* roster_ = nullptr;
  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef inputControl;
  engine::Ref<GameRequirementController> requirements;
  std::vector<SQL::Tablas::Citizens> baseRows_;
  bool baseRowsRead_ = false;
};
