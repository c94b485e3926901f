#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/MountStats.h"
#include "game/combat/MountTable.h"
#include "game/data/tables/PlayerMounts.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class DataManager;
class GameController;
class KingdomController;
class PoolingSystem;
class TextManager;

// The mount stable: the slot's twenty rows (how many of each kind), one inactive object per owned mount in
// the stable's pool, bought with gold up to a limit, given free by rewards, lent to the selected citizen,
// given back and removed. Each addition and removal saves its row and the kingdom's count together.
class MountController : public engine::Component {
 public:
  // The slot's mount rows, in row order; the data manager's list object, shared.
  std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>> db_mounts =
      std::make_shared<std::vector<SQL::Tablas::PlayerMounts>>();
  const std::vector<SQL::Tablas::PlayerMounts>& Db_mounts() const { return *db_mounts; }
  // Every mount of the stable, lent or not; each eats from the kingdom's food.
  std::vector<engine::Ref<MountStats>> kingdomMounts;
  const std::vector<engine::Ref<MountStats>>& KingdomMounts() const { return kingdomMounts; }
  // Purchases stop here; free mounts may go past it.
  int MaxMounts = 10;
  // Mounts owned, counted as they are added and removed.
  int actualMounts = 0;
  // The pool on the stable's own object: one entry per kind in row order, named after the kinds, each
  // making its default amount of inactive copies as the stable's children.
  engine::Ref<PoolingSystem> MountPools;
  // Where the pool's templates are read from when the scene gives it none: this folder and the kind.
  std::string mountTemplates = "Prefabs/Mounts/";
  int mountTypeToDelete = -1;
  // The free mounts given in this run, by kind name, in order.
  std::vector<std::string> eventMounts;

  void Awake() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  // A saved game's stable: the rows' mounts as inactive objects, the welcome panel told row by row.
  void LoadMounts(const std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>>& listMounts);
  // The free mounts of each kind to the three panels' count labels.
  void SetMountTextAmounts();
  // Mounts of the kind in the stable that are not lent.
  int FreeMounts(Mounts kind) const;
  // Shop slot 0 to 16: bought when the kingdom has the row's price in gold, the stable is not full and
  // the kingdom took the price; else the player is told why.
  void PurchaseMount(int slot);
  // A free mount (rewards, events, offers), past the stable's limit.
  void EventMounts(Mounts kind);
  // The same by the kind's name; a name that is no kind gives a horse.
  void EventMounts(std::string_view kind);
  // One mount more of the kind: its row, its object and the kingdom's count; with `checkMaxMounts`,
  // nothing once the stable is full.
  engine::Routine AddMount(Mounts kind, bool checkMaxMounts);
  // Row 0 to 19 lent to the selected citizen (its mount before given back); nobody selected: nothing.
  void GetMount(int row);
  // The first free mount of the kind lent to the selected citizen; false (and the player told) when
  // every one is lent.
  bool UseMount(Mounts kind);
  // The selected citizen gets off `mount` when it is the one it rides, and the sheet's buttons show that
  // it has none; releasing the mount is the caller's step.
  void ReturnMount(MountStats* mount);
  // A mount of the kind of citizen index `index` (1 to 20; others give a horse), marked as lent: the
  // first free one of the stable, else a copy of the kind's own.
  engine::GameObject* AssignMount(int index);
  // Row 0 to 19: one mount less, saved with the kingdom's count; nothing when none is owned.
  void SetMountToDelete(int row);

  static float MountCombatDistance(Mounts kind) { return MountTable::Reach(kind); }
  static Mounts MountKindOf(std::string_view objectName) { return MountTable::KindOfName(objectName); }
  // A citizen row's mount index of the kind (row + 1).
  static int MountIndex(Mounts kind) { return MountTable::Index(kind); }

 private:
  // The stable's child index of the kind's first copy, or -1.
  int FirstInstance(Mounts kind) const;
  // How many copies the pool made of the row's kind at start (grown by each one made later).
  int PoolAmount(int row) const;
  // A new copy of the row's kind under the stable, at child index `sibling` (or last).
  engine::GameObject* NewInstance(int row, int sibling);
  // The row and the kingdom's row, saved in one transaction.
  void SaveMountRow(const SQL::Tablas::PlayerMounts& row, std::string_view what);
  void Advise(const char* key, std::string_view after = {});
  // The templates in row order, from `mountTemplates`, when the pool has no entries of its own.
  void FillPool();

  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<DataManager> dM;
  engine::Ref<TextManager> textManager;
  ScreensRef uIC;
};
