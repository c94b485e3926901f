#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/tables/PlayerMounts.h"
#include "game/foundation/ScreensRef.h"

class GameController;
class KingdomController;

// The mount stable.
// For now it holds what the kingdom reads of it, keeps the slot's mount rows when a saved game loads and
// takes the free mounts rewards give; the figures, the shop and the riding come with combat and equipment.
class MountController : public engine::Component {
 public:
  // The slot's mount rows, in stored order; the data manager's list object, shared.
  std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>> db_mounts =
      std::make_shared<std::vector<SQL::Tablas::PlayerMounts>>();
  // The mounts in the stable; each eats from the kingdom's food.
  std::vector<engine::Ref<engine::GameObject>> kingdomMounts;
  // The free mounts given so far, by kind name, in order.
  std::vector<std::string> eventMounts;

  // A free mount of the kind (a mount kind's name), added without the stable's capacity check; the
  // kingdom counts it.
  void EventMounts(const std::string& kind);

  // A saved game's mounts: keeps the rows (the same list object) and shows the welcome panel's
  // "FEEDING_MOUNTS"; raises no bus key.
  void LoadMounts(const std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>>& listMounts);
  // The stable's mount of that index for a citizen; none yet (the stable's mounts come with its code).
  engine::GameObject* AssignMount(int mountIndex);
  // The reach a rider gains on a mount of that kind (the `Mounts` numbering): 3 on the large ones
  // (elephant, griffin, the dragons, the wasp), 1 on the others, 2 without a kind (`None` and any value
  // above 20).
  static float MountCombatDistance(int kind);
  // The kind of a mount object by its name (the kind's name, as its pool's template is named, with or
  // without the copy's suffix); `None` (6) for another name.
  static int MountKindOf(std::string_view objectName);
  // The index stored in a citizen's row for a mount of that type; 0 (no mount) until the stable is built.
  int MountIndex(int mountType) const;

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

 private:
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef uIC;
};
