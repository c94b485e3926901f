/*
 * Hands out pooled icon buttons that follow a location, and flies them to the resource counters,
 * where the resource is credited. AddGatheringButton prepares a button and passes it to
 * UpdateGatheringButtonOnclick, which either waits for a tap or starts the flight at once.
 * IconToResourcesBar moves the button under the resources section and tweens it; the end of the
 * tween calls Arrive, which brings it home, credits, and ends in RemoveGatheringButton. Between
 * take-off and arrival or removal the button is listed in flying_.
 */
#include "game/interface/ResourcesGatheringUIManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/PoolingSystem.h"
#include "game/foundation/GameController.h"
#include "game/interface/Follow3dFromUI.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(ResourcesGatheringUIManager, FoodDestination, WoodDestination, StoneDestination, GoldDestination,
                    FaithDestination, GatheringButtonPool);

namespace {

// Where an icon flies to, and the kingdom field it stands for.
struct Kind {
  engine::Transform* destination;
  KingdomField field;
};

void SetSize(engine::GameObject* button, float side) {
  if (auto* rect = button->GetComponent<engine::RectTransform>()) {
    // The side comes in screen pixels and sizeDelta in canvas units: 100 pixels at a scale factor
    // of 2 become 50.
    const float scale = engine::RectTransform::ScaleFactor();
    rect->sizeDelta = {side / scale, side / scale};
  }
}

void SetInteractable(engine::GameObject* button, bool on) {
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

// A seventeenth of the screen's width in pixels, so 100 on a screen 1700 wide.
float ResourcesGatheringUIManager::ButtonSide() { return static_cast<float>(engine::Screen::width()) / 17.0f; }

// These names serve both as the template file names and as the kinds that IconToResourcesBar tells
// apart.
const std::vector<std::string>& ResourcesGatheringUIManager::IconNames() {
  static const std::vector<std::string> names{"wheat", "apple", "meat",  "fish", "mushroom",
                                              "wood",  "stone", "gold", "faith"};
  return names;
}

void ResourcesGatheringUIManager::Awake() {
  if (!GatheringButtonPool) GatheringButtonPool = GetComponent<PoolingSystem>();
  PoolingSystem* pool = GatheringButtonPool.get();
  // A pool that already has items keeps them and its own expand setting; the list below fills an
  // empty one.
  if (!pool || !pool->poolingItems.empty()) return;
  for (const std::string& name : IconNames()) {
    engine::GameObject* button = engine::Resources::Load<engine::GameObject>("Prefabs/UI/ResourceGathering/" + name);
    if (!button) {
      engine::Log::Error("gathering buttons: no template Prefabs/UI/ResourceGathering/{}", name);
      continue;
    }
    pool->poolingItems.push_back({engine::Ref<engine::GameObject>(button), 2});
  }
  pool->poolExpand = true;
}

void ResourcesGatheringUIManager::Start() {
  if (!GatheringButtonPool) GatheringButtonPool = GetComponent<PoolingSystem>();
  TakeDestinations();
}

void ResourcesGatheringUIManager::TakeDestinations() {
  const GameController* hub = GameController::OfScene();
  const UIController* ui = hub ? hub->uIC.get() : nullptr;
  const engine::GameObject* section = ui ? ui->ResourcesSection.get() : nullptr;
  // A destination already assigned is kept. Otherwise the resources section is searched first,
  // then the whole scene by name; if both fail, it stays empty.
  const auto find = [section](engine::Ref<engine::Transform>& into, const char* name) {
    if (into) return;
    engine::Transform* found = section ? section->transform()->Find(name) : nullptr;
    if (!found)
      if (engine::GameObject* anywhere = engine::GameObject::Find(name)) found = anywhere->transform();
    into = found;
  };
  find(FoodDestination, "FoodIcon");
  find(WoodDestination, "WoodIcon");
  find(StoneDestination, "StoneIcon");
  find(GoldDestination, "GoldIcon");
  find(FaithDestination, "FaithIcon");
}

engine::Transform* ResourcesGatheringUIManager::AddGatheringButton(engine::Transform* location, int idBuilding,
                                                                   const std::string& resource, int amount) {
  PoolingSystem* pool = GatheringButtonPool.get();
  if (!pool) pool = GatheringButtonPool = GetComponent<PoolingSystem>();
  // An unknown resource name is told apart from a pool that has nothing to give, so the two log
  // different errors. Both return nullptr, which callers must expect.
  if (!pool || !pool->FindPoolingItem(resource)) {
    engine::Log::Error("gathering buttons: no button pool named \"{}\" (building {})", resource, idBuilding);
    return nullptr;
  }
  engine::GameObject* button = pool->GetPooledItem(resource);
  if (!button) {
    engine::Log::Error("gathering buttons: the \"{}\" pool has no button to give (building {})", resource, idBuilding);
    return nullptr;
  }
  button->SetActive(true);
  engine::Transform* t = button->transform();
  if (auto* follow = button->GetComponent<Follow3dFromUI>()) follow->StartFollow(location);
  t->SetLocalScale(engine::Vector3::one());
  SetSize(button, ButtonSide());
  SetInteractable(button, true);
  UpdateGatheringButtonOnclick(t, location, resource, idBuilding, amount);
  // Pulses between scale 1 and 1.2, taking 0.8 s each way, until the object's tweens are killed by
  // a tap's flight or by the removal.
  engine::Tweener::Of(button)->Play(engine::TweenSequence::LocalScale(t)
                                        .To(engine::Vector3(1.2f, 1.2f, 1.2f), 0.8f, engine::Ease::InOutCircular)
                                        .Loops(engine::TweenSequence::Endless, engine::TweenSequence::LoopType::Yoyo));
  return t;
}

void ResourcesGatheringUIManager::UpdateGatheringButtonOnclick(engine::Transform* button, engine::Transform* location,
                                                               const std::string& resource, int idBuilding,
                                                               int amount) {
  (void)location;
  if (!button) return;
  // A nonzero amount needs no tap: the icon takes off now and carries the amount with it. Zero
  // makes the button wait for the player.
  if (amount != 0) {
    IconToResourcesBar(button, resource, idBuilding, amount);
    return;
  }
  auto* b = button->gameObject()->GetComponent<engine::Button>();
  if (!b) return;
  // The button comes from a pool and may still hold the listener of its last use; without this,
  // one tap would also run the flight for the earlier building.
  b->onClick.RemoveAllListeners();
  // The references are checked when the tap comes, so a manager or button destroyed by then makes
  // it do nothing.
  b->onClick.AddListener([manager = engine::Ref<ResourcesGatheringUIManager>(this),
                          t = engine::Ref<engine::Transform>(button), resource, idBuilding] {
    if (manager && t) manager->IconToResourcesBar(t.get(), resource, idBuilding, 0);
  });
  b->interactable = true;
}

void ResourcesGatheringUIManager::IconToResourcesBar(engine::Transform* button, const std::string& iconKind,
                                                     int idBuilding, int amount) {
  if (!button) return;
  engine::GameObject* object = button->gameObject();
  engine::Tweener::KillAllOf(object);
  // A second tap during the flight would start another one and credit the resource twice.
  SetInteractable(object, false);
  if (auto* follow = object->GetComponent<Follow3dFromUI>()) follow->StopFollow();

  // The five foods share one counter. An unknown kind has no destination, and its icon flies to
  // the zero position.
  Kind kind{nullptr, KingdomField::Food};
  if (iconKind == "wheat" || iconKind == "apple" || iconKind == "meat" || iconKind == "fish" || iconKind == "mushroom")
    kind = {FoodDestination.get(), KingdomField::Food};
  else if (iconKind == "wood")
    kind = {WoodDestination.get(), KingdomField::Wood};
  else if (iconKind == "stone")
    kind = {StoneDestination.get(), KingdomField::Stone};
  else if (iconKind == "gold")
    kind = {GoldDestination.get(), KingdomField::Gold};
  else if (iconKind == "faith")
    kind = {FaithDestination.get(), KingdomField::Faith};

  auto* rect = object->GetComponent<engine::RectTransform>();
  // Read before the button changes parent, since the index is its place among this object's
  // children and Arrive uses it to put the button back.
  const int siblingIndex = button->GetSiblingIndex();
  const GameController* hub = GameController::OfScene();
  const UIController* ui = hub ? hub->uIC.get() : nullptr;
  if (ui && ui->ResourcesSection && rect) {
    // The screen position is read before the change of parent and written back after it, so the
    // flight starts from where the icon stood.
    const engine::Vector3 at = rect->position();
    button->SetParent(ui->ResourcesSection->transform());
    rect->SetPosition(at);
  }
  flying_.emplace_back(button);

  engine::Vector3 to = engine::Vector3::zero();
  if (kind.destination)
    if (auto* destination = kind.destination->gameObject()->GetComponent<engine::RectTransform>())
      to = destination->position();
  engine::Tweener* tweener = engine::Tweener::Of(object);
  if (rect) {
    // Every icon takes the food counter's size.
    const engine::RectTransform* food = FoodDestination ? FoodDestination->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (food) tweener->Play(engine::TweenSequence::RectSize(rect).To(food->sizeDelta, 0.5f));
    // Size and position run side by side for 0.5 s; the call after the move is what credits the
    // resource, again through checked references.
    tweener->Play(engine::TweenSequence::RectPosition(rect)
                      .To(engine::Vector2{to.x, to.y}, 0.5f, engine::Ease::InOutQuadratic)
                      .Call([manager = engine::Ref<ResourcesGatheringUIManager>(this),
                             t = engine::Ref<engine::Transform>(button), siblingIndex, iconKind, idBuilding, amount] {
                        if (manager && t) manager->Arrive(t.get(), siblingIndex, iconKind, idBuilding, amount);
                      }));
  } else {
    // Without a rectangle there is nothing to fly, so the arrival happens within this call.
    Arrive(button, siblingIndex, iconKind, idBuilding, amount);
  }
}

void ResourcesGatheringUIManager::Arrive(engine::Transform* button, int siblingIndex, const std::string& iconKind,
                                         int idBuilding, int amount) {
  // Entries whose button has been destroyed are dropped along with this one.
  std::erase_if(flying_, [button](const auto& f) { return !f || f.get() == button; });
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Vector3 at = rect ? rect->position() : engine::Vector3::zero();
  button->SetParent(transform());
  if (rect) rect->SetPosition(at);
  // Back among its own copies: at its old place when a copy of its name is there, else before the first.
  engine::Transform* there = siblingIndex < transform()->childCount() ? transform()->GetChild(siblingIndex) : nullptr;
  if (there && there->gameObject()->name() == button->gameObject()->name()) {
    button->SetSiblingIndex(siblingIndex);
  } else {
    // The button is already a child here, so if no other copy has its name, the search ends on the
    // button itself and its place does not change.
    for (int i = 0; i < transform()->childCount(); ++i)
      if (transform()->GetChild(i)->gameObject()->name() == button->gameObject()->name()) {
        button->SetSiblingIndex(i);
        break;
      }
  }
  SetInteractable(button->gameObject(), true);

  const GameController* hub = GameController::OfScene();
  // An id of 0 or less means no building: with id 0, "wood" and 50, the kingdom's wood gets 50.
  // With a real id the building adds its resources by its own method, and the amount is not passed
  // on.
  if (idBuilding <= 0) {
    KingdomField field = KingdomField::Food;
    if (iconKind == "wood") field = KingdomField::Wood;
    else if (iconKind == "stone") field = KingdomField::Stone;
    else if (iconKind == "gold") field = KingdomField::Gold;
    else if (iconKind == "faith") field = KingdomField::Faith;
    if (hub && hub->kingdomControl) hub->kingdomControl->AddKingdomFieldResource(field, amount, false);
  } else if (BuildingStats* building = hub && hub->buildingControl ? hub->buildingControl->TryGetBuildingById(idBuilding) : nullptr) {
    building->AddKingdomResources();
  } else {
    engine::Log::Warning("gathering buttons: building {} is gone; its {} is not credited", idBuilding, iconKind);
  }
  // Runs whether or not anything was credited, so a button whose building is gone still returns to
  // the pool.
  RemoveGatheringButton(button);
}

// Undoes what a use changed (tweens, scale, size, following and parent) before hiding the button,
// because the same object is handed out again later. It also accepts a button that was never
// tapped.
void ResourcesGatheringUIManager::RemoveGatheringButton(engine::Transform* button) {
  if (!button) return;
  engine::GameObject* object = button->gameObject();
  std::erase_if(flying_, [button](const auto& f) { return !f || f.get() == button; });
  engine::Tweener::KillAllOf(object);
  SetInteractable(object, true);
  button->SetLocalScale(engine::Vector3::one());
  SetSize(object, ButtonSide());
  if (auto* follow = object->GetComponent<Follow3dFromUI>()) follow->StopFollow();
  // A button removed in mid-flight still hangs under the resources section; one that came through
  // Arrive is already back.
  if (button->parent() != transform()) button->SetParent(transform());
  object->SetActive(false);
}

// True from take-off until the button arrives or is removed; a button still waiting for its tap is
// not flying.
bool ResourcesGatheringUIManager::Flying(const engine::Transform* button) const {
  return std::any_of(flying_.begin(), flying_.end(), [button](const auto& f) { return f.get() == button; });
}
