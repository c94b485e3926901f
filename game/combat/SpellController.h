#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/tables/SpellData.h"
#include "game/foundation/ScreensRef.h"

class GameController;

// The spell book and casting.
// For now it keeps the slot's spell rows and takes its turn when a saved game loads; the spells
// themselves come with their subsystem.
class SpellController : public engine::Component {
 public:
  // The spell rows, in row order; the data manager's list object, shared.
  std::shared_ptr<std::vector<SQL::Tablas::SpellData>> SpellBookData =
      std::make_shared<std::vector<SQL::Tablas::SpellData>>();

  // A saved game's spell book: shows the welcome panel's "PRAYING_FOR_GODS_FAVOR", then raises
  // "FinishedSpells" before it returns.
  void LoadSpells();

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

 private:
  ScreensRef uIC;
};
