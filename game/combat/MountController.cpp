/*
 * Works on three records of the mounts: the saved rows' amounts, the kingdomMounts list with its
 * Used flags, and the stable's child objects. Loading turns rows into objects, while purchases and
 * rewards both go through AddMount, which raises the row, finds or makes the object and saves.
 * Lending changes the Used flag and the selected citizen's references, and saves nothing here. A
 * row's position decides its kind, and the copies of a kind are reached by counting on from its
 * first child, so row order and child order both matter. TakeHub must run before anything can be
 * loaded, bought or lent.
 */
#include "game/combat/MountController.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(MountController, MaxMounts, MountPools, mountTemplates);

namespace {
// Instantiated copies carry their template's name with this suffix, and the searches below compare
// the whole name.
std::string CopyName(Mounts kind) { return std::string(MountTable::Name(kind)) + "(Clone)"; }
}  // namespace

void MountController::Awake() {
  if (!MountPools) MountPools = GetComponent<PoolingSystem>();
  FillPool();
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void MountController::FillPool() {
  PoolingSystem* pool = MountPools.get();
  // A pool that already has entries is left alone, so templates are never mixed with the scene's
  // own list.
  if (!pool || !pool->poolingItems.empty()) return;
  for (int row = 0; row < MountTable::RowCount; ++row) {
    const std::string path = mountTemplates + std::string(MountTable::Name(MountTable::KindOfRow(row)));
    engine::GameObject* kind = engine::Resources::Load<engine::GameObject>(path);
    if (!kind) {
      engine::Log::Error("MountController: no mount template at {}", path);
      // A missing template leaves a gap, so an entry's position may differ from its row; the code
      // below finds entries by name instead.
      continue;
    }
    pool->poolingItems.push_back({engine::Ref<engine::GameObject>(kind), pool->defaultPoolAmount});
  }
}

void MountController::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get()) {
    // Both steps read mlist when they run, not when they are registered, so they get the list the
    // data manager holds by then. The pointer is shared: later changes to a row are changes to
    // that same list.
    data->loading.Register("mounts' rows", this, [this, data] { db_mounts = data->mlist; });
    data->loading.Register("mounts", this, [this, data] { LoadMounts(data->mlist); });
  }
  kingdomControl = hub.kingdomControl;
  citizControl = hub.citizControl;
  dM = hub.dM;
  textManager = hub.textManager;
  uIC = hub.hudScreens();
}

int MountController::FirstInstance(Mounts kind) const {
  const engine::Transform* stable = transform();
  const std::string name = CopyName(kind);
  // Children are scanned in sibling order, so the result is the start of the kind's run, from
  // which callers count on.
  for (int i = 0; i < stable->childCount(); ++i)
    if (stable->GetChild(i)->gameObject()->name() == name) return i;
  return -1;
}

int MountController::PoolAmount(int row) const {
  const PoolingSystem* pool = MountPools.get();
  if (!pool) return 0;
  const PoolingSystem::PoolingItems* entry = pool->FindPoolingItem(MountTable::Name(MountTable::KindOfRow(row)));
  if (!entry) return 0;
  // An amount below 1 means the entry relies on the pool's default.
  return entry->amount >= 1 ? entry->amount : pool->defaultPoolAmount;
}

// The copy starts inactive. A sibling index of 0 or more slots it into its kind's run and moves
// the later children up by one; a negative one leaves it last.
engine::GameObject* MountController::NewInstance(int row, int sibling) {
  PoolingSystem* pool = MountPools.get();
  const std::string_view kind = MountTable::Name(MountTable::KindOfRow(row));
  PoolingSystem::PoolingItems* entry = nullptr;
  if (pool)
    for (auto& item : pool->poolingItems)
      if (item.prefab && item.prefab->name() == kind) entry = &item;
  if (!entry) {
    if (pool) engine::Log::Error("MountController: the stable's pool has no {}", kind);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(entry->prefab.get(), transform());
  copy->SetActive(false);
  if (sibling >= 0) copy->transform()->SetSiblingIndex(sibling);
  // The default is filled in before adding one: amount 0 with a default of 3 becomes 4. A plain
  // increment would give 1, and PoolAmount would no longer count the earlier copies.
  entry->amount = (entry->amount >= 1 ? entry->amount : pool->defaultPoolAmount) + 1;
  return copy;
}

void MountController::LoadMounts(const std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>>& listMounts) {
  db_mounts = listMounts;
  const auto& rows = *db_mounts;
  const std::size_t n = rows.size();
  int owned = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (uIC) uIC->UpdateLoadingCategory("FEEDING_MOUNTS", static_cast<float>(k + 1) / static_cast<float>(n));
    const SQL::Tablas::PlayerMounts& row = rows[k];
    const Mounts kind = MountTable::KindOfRow(static_cast<int>(k));
    // Looked up anew for each row, because copies inserted for earlier rows shift the children
    // after them.
    const int first = FirstInstance(kind);
    // Mount j takes child first + j while the pool's copies last, then a new copy is inserted at
    // that index. With the run starting at child 4, two copies and an Amount of 3, children 4 and
    // 5 are used and a copy is made at 6.
    for (int j = 0; j < row.Amount; ++j) {
      engine::GameObject* object = nullptr;
      if (first >= 0 && j < PoolAmount(static_cast<int>(k)))
        object = transform()->GetChild(first + j)->gameObject();
      else
        object = NewInstance(static_cast<int>(k), first >= 0 ? first + j : -1);
      MountStats* stats = object ? object->GetComponent<MountStats>() : nullptr;
      if (!stats) {
        engine::Log::Error("MountController: the stable holds no {} for its row", row.Name);
        // Only this row is abandoned; the loop goes on with the next one.
        break;
      }
      stats->Name = row.Name;
      stats->speed = row.Speed;
      stats->Used = false;
      object->SetActive(false);
      kingdomMounts.emplace_back(stats);
    }
    owned += row.Amount;
  }
  // With no rows the loop reports no progress, so the category is completed here.
  if (n == 0 && uIC) uIC->UpdateLoadingCategory("FEEDING_MOUNTS", 1.0f);
  actualMounts += owned;
  SetMountTextAmounts();
}

int MountController::FreeMounts(Mounts kind) const {
  int free = 0;
  // References whose object is gone are skipped, so they count as neither free nor lent.
  for (const auto& mount : kingdomMounts)
    if (mount && mount->MountType == kind && !mount->Used) ++free;
  return free;
}

void MountController::SetMountTextAmounts() {
  std::array<int, MountTable::RowCount> amounts{};
  for (int row = 0; row < MountTable::RowCount; ++row) amounts[static_cast<std::size_t>(row)] = FreeMounts(MountTable::KindOfRow(row));
  if (uIC) uIC->ShowMountAmounts(amounts);
}

void MountController::Advise(const char* key, std::string_view after) {
  if (!uIC) return;
  // Without a text manager the key itself is shown.
  std::string text = textManager ? textManager->GetTextFromString(key) : std::string(key);
  uIC->AdviseToUser(text + std::string(after));
}

// The checks run from cheapest to final: gold against the row's cost, then the limit, then the
// payment. Nothing is spent when the stable is full, because the payment comes last.
void MountController::PurchaseMount(int slot) {
  const auto row = MountTable::RowOfShopSlot(slot);
  KingdomController* kingdom = kingdomControl.get();
  if (!row || !kingdom || static_cast<std::size_t>(*row) >= db_mounts->size()) return;
  if (kingdom->Gold() < (*db_mounts)[static_cast<std::size_t>(*row)].Cost) {
    Advise("USER_ADVISE_NO_GOLD");
    return;
  }
  if (actualMounts >= MaxMounts) {
    Advise("USER_ADVISE_MAX_MOUNTS");
    return;
  }
  // The market's price may be above the row's (the spider's): the mount comes only once the kingdom took
  // it, and the market's mount prices say nothing when they are short.
  if (!kingdom->PurchaseResource(MountTable::PurchaseCode(slot))) {
    Advise("USER_ADVISE_NO_GOLD");
    return;
  }
  // The limit was tested above, before the gold was taken, so AddMount is told not to test it
  // again; a refusal there would lose the payment.
  StartCoroutine(AddMount(MountTable::KindOfRow(*row), false));
}

void MountController::EventMounts(Mounts kind) {
  eventMounts.emplace_back(MountTable::Name(kind));
  StartCoroutine(AddMount(kind, false));
}

void MountController::EventMounts(std::string_view kind) { EventMounts(MountTable::KindOfName(kind)); }

engine::Routine MountController::AddMount(Mounts kind, bool checkMaxMounts) {
  if (checkMaxMounts && actualMounts >= MaxMounts) co_return;
  const int r = MountTable::RowOf(kind);
  const Mounts rowKind = MountTable::KindOfRow(r);
  // Counted before the wait, so a limit check made during that second already includes this mount.
  ++actualMounts;
  co_await DelayController::WaitPoint1s;
  if (static_cast<std::size_t>(r) >= db_mounts->size()) {
    // A stable handed no rows: the kingdom still counts the mount.
    engine::Log::Warning("MountController: no mount row {} for a {}", r, MountTable::Name(rowKind));
    if (KingdomController* kingdom = kingdomControl.get()) {
      kingdom->AddKingdomFieldResource(KingdomField::Mounts, 1, true);
      if (DataManager* data = dM.get()) data->UpdateRecord(kingdom->PrepareDataKingdom());
    }
    co_return;
  }
  // The reference is taken after the first wait and last used before the next one, so it is never
  // held while the routine is suspended and the list could change.
  SQL::Tablas::PlayerMounts& row = (*db_mounts)[static_cast<std::size_t>(r)];
  // Raised first because the index below depends on it: the new mount belongs at first + Amount -
  // 1. Going from 2 to 3 with the run at child 4 gives child 6, reused if the pool counts 3 copies
  // and newly made if it counts 2.
  row.Amount += 1;
  const int first = FirstInstance(rowKind);
  engine::GameObject* newest = nullptr;
  if (first < 0 || PoolAmount(r) < row.Amount)
    newest = NewInstance(r, first >= 0 ? first + row.Amount - 1 : -1);
  else
    newest = transform()->GetChild(first + row.Amount - 1)->gameObject();
  if (MountStats* stats = newest ? newest->GetComponent<MountStats>() : nullptr) {
    stats->Name = row.Name;
    stats->speed = row.Speed;
    stats->Used = false;
    kingdomMounts.emplace_back(stats);
  }
  if (newest) newest->SetActive(false);
  // The kingdom's count changes before the save, since SaveMountRow builds the kingdom's row from
  // its current state.
  if (KingdomController* kingdom = kingdomControl.get()) kingdom->AddKingdomFieldResource(KingdomField::Mounts, 1, true);
  SaveMountRow(row, "a new mount");
  co_await DelayController::WaitOneSecond;
  SetMountTextAmounts();
}

void MountController::SaveMountRow(const SQL::Tablas::PlayerMounts& row, std::string_view what) {
  DataManager* data = dM.get();
  if (!data) return;
  KingdomController* kingdom = kingdomControl.get();
  // The lambda captures locals by reference, so it must run before SaveTogether returns. Without a
  // kingdom, the mount's row is still saved.
  data->SaveTogether(what, [&] {
    data->UpdateRecord(row);
    if (kingdom) data->UpdateRecord(kingdom->PrepareDataKingdom());
  });
}

void MountController::GetMount(int row) {
  CitizenController* roster = citizControl.get();
  CitizenStats* citizen = roster ? roster->selectedcitizen.get() : nullptr;
  if (!citizen || row < 0 || static_cast<std::size_t>(row) >= db_mounts->size()) return;
  if ((*db_mounts)[static_cast<std::size_t>(row)].Amount < 1) return;
  // Remembered before the swap, because UseMount overwrites the citizen's reference.
  MountStats* previous = citizen->actualMountStats.get();
  if (citizen->ActualMount) ReturnMount(previous);
  // The previous mount is still marked Used while UseMount searches, so it cannot be picked again.
  // It is released only once another was lent; when none is free it stays marked.
  if (UseMount(MountTable::KindOfRow(row)) && previous && previous != citizen->actualMountStats.get())
    previous->Used = false;
  SetMountTextAmounts();
  if (uIC) uIC->ReloadCitizenCombatMenuElements();
}

bool MountController::UseMount(Mounts kind) {
  CitizenController* roster = citizControl.get();
  CitizenStats* citizen = roster ? roster->selectedcitizen.get() : nullptr;
  if (!citizen) return false;
  // Takes the first match in list order. The flag and both citizen references are set together, as
  // the other methods read either one.
  for (const auto& mount : kingdomMounts) {
    MountStats* stats = mount.get();
    if (!stats || stats->MountType != kind || stats->Used) continue;
    stats->Used = true;
    citizen->ActualMount = stats->gameObject();
    citizen->actualMountStats = stats;
    if (uIC) {
      uIC->ShowMountBonus(stats->CombatBonus);
      uIC->ShowMountLending(false, true);
    }
    return true;
  }
  if (uIC) uIC->ShowMountLending(true, false);
  Advise("USER_ADVISE_NO_FREE_MOUNT", " ");
  return false;
}

void MountController::ReturnMount(MountStats* mount) {
  CitizenController* roster = citizControl.get();
  CitizenStats* citizen = roster ? roster->selectedcitizen.get() : nullptr;
  // Another unit's mount (a rider dying elsewhere) leaves the selected citizen as it is.
  if (!citizen || (mount && citizen->actualMountStats.get() != mount)) return;
  // A citizen who has a mount but is not riding it needs no dismount; only the sheet is updated.
  // The Used flag is not touched here.
  if (citizen->Mounted) {
    citizen->Dismount();
    if (uIC) uIC->ResetCitizenMountButton();
  }
  if (uIC) uIC->ShowMountLending(true, false);
}

// Searches in three stages, each tried only when the one before found nothing. Unlike UseMount it
// links no citizen: the caller gets the marked object and attaches it.
engine::GameObject* MountController::AssignMount(int index) {
  const Mounts kind = MountTable::KindOfIndex(index);
  const std::string name = CopyName(kind);
  engine::Transform* stable = transform();
  int start = FirstInstance(kind);
  if (PoolingSystem* pool = MountPools.get())
    if (engine::GameObject* first = pool->GetPooledItem(MountTable::Name(kind)))
      if (first->transform()->parent() == stable) start = first->transform()->GetSiblingIndex();
  // The pool's suggestion counts only when it is a child of the stable, since a sibling index
  // under another parent means nothing here. A start of -1 skips the loop below.
  MountStats* found = nullptr;
  for (int i = start; i >= 0 && i < stable->childCount(); ++i) {
    engine::GameObject* child = stable->GetChild(i)->gameObject();
    // A different name marks the end of the kind's run.
    if (child->name() != name) break;
    if (auto* stats = child->GetComponent<MountStats>(); stats && !stats->Used) {
      found = stats;
      break;
    }
  }
  // None free in the kind's run: a copy no one holds (an earlier rider's), else a new one.
  if (!found)
    for (int i = 0; i < stable->childCount() && !found; ++i) {
      engine::GameObject* child = stable->GetChild(i)->gameObject();
      auto* stats = child->name() == name ? child->GetComponent<MountStats>() : nullptr;
      if (!stats || stats->Used) continue;
      const bool owned = std::any_of(kingdomMounts.begin(), kingdomMounts.end(),
                                     [stats](const auto& m) { return m.get() == stats; });
      // Mounts listed in kingdomMounts are passed over at this stage, leaving copies that belong
      // to no row.
      if (!owned) found = stats;
    }
  if (!found)
    if (engine::GameObject* copy = NewInstance(MountTable::RowOf(kind), -1)) found = copy->GetComponent<MountStats>();
  if (!found) return nullptr;
  found->Used = true;
  // The marked mount may be one of the kingdom's, which lowers its kind's free count.
  SetMountTextAmounts();
  return found->gameObject();
}

void MountController::SetMountToDelete(int row) {
  mountTypeToDelete = row;
  if (row < 0 || static_cast<std::size_t>(row) >= db_mounts->size()) return;
  SQL::Tablas::PlayerMounts& stored = (*db_mounts)[static_cast<std::size_t>(row)];
  if (stored.Amount < 1) return;
  const Mounts kind = MountTable::KindOfRow(row);
  stored.Amount -= 1;
  // Searched from the back, so the most recently listed free mount goes first and lent ones are
  // passed over.
  for (auto it = kingdomMounts.rbegin(); it != kingdomMounts.rend(); ++it)
    if (*it && (*it)->MountType == kind && !(*it)->Used) {
      // A reverse iterator's base is one element further on, so it is advanced first: for the last
      // of three entries, it.base() would be end(). The loop must stop after the erase, which
      // invalidates the iterator. Only the reference is dropped; the object stays under the
      // stable.
      kingdomMounts.erase(std::next(it).base());
      break;
    }
  // Spent before SaveMountRow for the same reason as in AddMount: the kingdom's row is built
  // during the save.
  if (KingdomController* kingdom = kingdomControl.get()) kingdom->SpendResource(KingdomField::Mounts, 1, true);
  --actualMounts;
  SaveMountRow(stored, "a mount removed");
  SetMountTextAmounts();
}

THORNVALE_CALLS(MountController, PurchaseMount, GetMount, SetMountToDelete);
