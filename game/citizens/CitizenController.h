#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/tables/Playercitizens.h"

// The citizens' manager: roster, offers, pools and behaviour budget.
// For now it holds what the kingdom reads of the roster; the rest comes with the citizens' code.
class CitizenController : public engine::Component {
 public:
  // The slot's citizen rows. The manager starts with an empty list; the data manager replaces it with
  // the list it read, so both hold the same list.
  std::shared_ptr<std::vector<SQL::Tablas::Playercitizens>> citizenData =
      std::make_shared<std::vector<SQL::Tablas::Playercitizens>>();
  // Set by the data manager when it hands the rows over (and again when the citizens are spawned).
  bool citizenDataLoaded = false;
  // The living citizens, in roster order.
  std::vector<engine::Ref<CitizenStats>> citizenList;
};
