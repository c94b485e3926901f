#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/kingdom/DailyRewardTable.h"

namespace engine {
class RewardCalendar;
}

class GameController;
class ItemController;
class KingdomController;
class MountController;

// Pays the days of the reward calendar on its object, as the calendar's payer: a claim is kept only once
// its grant is saved with the kingdom. Claims are taken only once the kingdom is loaded.
class IntegrationDailyRewards : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Grants the table's row of day 1 to 28 and saves the kingdom; other days grant nothing. False when the
  // grant could not be saved (it is then undone).
  bool OnClaimPrizeDailyRewards(int day);

  // The kingdom, the items and the stable of the game scene a grant is paid to.
  struct Payee {
    engine::Ref<KingdomController> kingdomControl;
    engine::Ref<ItemController> itemController;
    engine::Ref<MountController> mountControl;
    // Takes them from the scene's hub; all empty outside a game scene.
    static Payee OfScene();
    // Pays one grant of the table (resources through the kingdom, items, free mounts) and saves the
    // kingdom; a save that fails undoes the grant and gives false.
    bool Pay(const DailyRewardTable::Grant& grant) const;
    // Lets `calendar` take claims only while this loaded kingdom can be paid.
    void Gate(engine::RewardCalendar& calendar) const;
  };

 private:
  void Unsubscribe();

  Payee payee;
  engine::Ref<engine::RewardCalendar> calendar;
};
