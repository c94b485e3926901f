/*
 * Carries the player's menu and map orders to the selected citizen and keeps the screens, the
 * markers and the saved row in step with them. TakeHub comes first, as it supplies the roster and
 * the screens; the orders then ask Selected() afresh, so they act on whoever is selected at that
 * moment. Orders that end a walk or a job clear the citizen's flags, which the behaviour tasks
 * read to decide what it does next. Id 1 is the King, whom several orders treat apart.
 */
#include "game/citizens/PlayerOrders.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/SystemClock.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"

namespace {

// The figure comes out of its building: agent, visible parts (its first two children), collider and
// animator back on.
void ShowOutside(CitizenStats& citizen) {
  if (citizen.agent) citizen.agent->SetEnabled(true);
  engine::Transform* figure = citizen.transform();
  for (int child = 0; child < 2 && child < figure->childCount(); ++child)
    figure->GetChild(child)->gameObject()->SetActive(true);
  if (auto* collider = citizen.GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (citizen.myanimator) citizen.myanimator->SetEnabled(true);
}

}  // namespace

// The roster is kept as a plain pointer, so it has to outlive this object.
void PlayerOrders::TakeHub(const GameController& hub, CitizenController& roster) {
  roster_ = &roster;
  inputControl = hub.inputScreens();
  uIC = hub.hudScreens();
  enemyControl = hub.enemyControl;
  camControl = hub.camControl;
  kingdomControl = hub.kingdomControl;
  cameraScreens = hub.cameraScreens();
}

// Null before TakeHub as well as with nobody selected. A citizen returned here therefore also
// proves that roster_ is set, which is why the orders use it unchecked after their own null test.
CitizenStats* PlayerOrders::Selected() const { return roster_ ? roster_->selectedcitizen.get() : nullptr; }

void PlayerOrders::PlayerControlCitizen() {
  CitizenStats* c = Selected();
  if (!c) return;
  c->playerControl = true;
  // The behaviour tasks read these flags: without autoMoving, MoveSpareTime fails, and with both
  // ChasingTarget and TargetReached off, ReachedCombatTarget fails, so neither walk is taken up
  // again by itself.
  c->autoMoving = c->autoPath = c->ChasingTarget = c->goingToSpareDestination = false;
  c->SetTargetReached(false);
  c->GoingToWork = c->GoingToShelter = false;
}

void PlayerOrders::MoveCitizentoDestination(const engine::Vector3& destination) {
  CitizenStats* c = Selected();
  if (!c) return;
  // A citizen inside its work (or its shelter: it would walk unseen) comes out first.
  if (c->Working() || c->Sheltering()) {
    ShowOutside(*c);
    // The citizen's own method, not the order of the same name below.
    c->ExitBuilding();
  }
  // A figure put away (the dead, one gone in) has no walk to start; the order is dropped.
  if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) return;
  c->autoMoving = c->autoPath = false;
  // Back to zero, which MoveToSpareDestination takes as no spot held: the next spare walk asks the
  // roster for a new one instead of returning to the old.
  c->autoDestination = engine::Vector3{};
  if (c->Mounted) {
    c->MountGo(destination);
  } else if (engine::NavAgent* agent = c->agent.get()) {
    agent->SetEnabled(true);
    agent->SetDestination(destination);
  }
  if (engine::GameObject* marker = roster_->DestinationParticles.get()) {
    marker->transform()->SetPosition(destination + engine::Vector3{0.0f, 0.4f, 0.0f});
    // Moved first, then switched off and on: a marker still showing from the last order would not
    // react to SetActive(true) alone.
    marker->SetActive(false);
    marker->SetActive(true);
  }
  c->StopSpareBehaviour();
  // Comes after the new destination is set, since the arrival check works on the destination the
  // citizen has now.
  c->AutoStop();
}

void PlayerOrders::SelectedCitizenDestination() {
  if (CitizenStats* c = Selected()) c->AutoStop();
}

void PlayerOrders::GotoWorkFromMenu() {
  if (Screens* ui = uIC.get()) ui->HideCitizenBuildingButtons();
  if (engine::GameObject* selection = roster_ ? roster_->SelectionParticles.get() : nullptr) selection->SetActive(false);
  if (Screens* input = inputControl.get()) input->SetCitizenOrders(false);
  if (roster_) roster_->CitizenGoToWork(Selected());
}

void PlayerOrders::SelectedCitizenEmptyJobPosition() {
  CitizenStats* c = Selected();
  if (!c) return;
  // Looked up while the citizen still holds the building's id, which is set to 0 further down.
  // Without such a building the order ends here and nothing changes.
  BuildingStats* work = roster_->orders.BuildingById(c->WorkBuilding());
  if (!work) return;
  work->FireMe(c->Id());
  if (Screens* ui = uIC.get()) {
    ui->UpdateEmploymentStatus("");
    ui->ActivateResourcesTexts();
  }
  c->SetWorkBuilding(0);
  // The building's row is written by the firing: the citizen's goes with it, so no saved job is left
  // that its building no longer holds.
  roster_->UpdateCitizenInfo(*c);
  if (c->GoingToWork) {
    c->GoingToWork = false;
    // The arrival check of the walk to work is stopped along with the walk itself, so it cannot go
    // on waiting for an arrival that was called off.
    c->StopCoroutine("Stop");
    if (c->Mounted)
      c->MountStop();
    else if (c->myanimator)
      c->myanimator->SetBool(CitizensAnimatorVariables::Get().Run, false);
    c->running = c->moving = false;
    if (c->agent && c->agent->isActiveAndEnabled()) c->agent->ResetPath();
  }
  // Goes through the order below, so its attack check holds here too: during an attack a
  // non-combatant loses the job but stays inside.
  if (c->Working()) ExitBuilding();
}

void PlayerOrders::ExitBuilding() {
  CitizenStats* selected = Selected();
  if (!selected) return;
  const EnemyController* enemies = enemyControl.get();
  if (enemies && enemies->kingdomUnderAttack && !selected->combatAttitude) {
    roster_->orders.Advise("EXIT_BUILDING_UNDER_ATTACK");
    return;
  }
  if (Screens* input = inputControl.get()) input->SetCitizenOrders(true);
  CitizenStats* c = roster_->GetCitizenById(selected->Id());
  if (!c) return;
  ShowOutside(*c);
  if (c->Working()) {
    // Only the working flag is cleared here and WorkBuilding is left alone, so going out does not
    // cost the job; a shelter, by contrast, is given up together with its id.
    c->SetWorking(false);
  } else if (c->Sheltering()) {
    c->SetSheltering(false);
    c->SetShelterBuilding(0);
  }
  c->StopCoroutine("BeginAutoBehaviour");
  c->playerControl = true;
  roster_->selectedcitizen.ParticleFollow();
  const bool markerShown = roster_->orders.ExitMarker(*c);
  c->startSpareTime = engine::SystemClock::Now();
  // ActualMount is the mount the citizen has, whether or not it is riding; one that has a mount
  // gets back on it as it comes out.
  if (c->ActualMount) c->Mount(c->ActualMount.get());
  Screens* ui = uIC.get();
  if (ui) ui->CitizenSelected();
  if (ui && c->Id() != 1 && markerShown) ui->SelectedCitizenMarkerColor(true, c->combatAttitude);
}

void PlayerOrders::ChangeSingleCitizenCombatAttitude() {
  CitizenStats* c = Selected();
  if (!c) return;
  Screens* ui = uIC.get();
  // The King's minimap marker is left as it is.
  if (c->Id() != 1) {
    if (engine::GameObject* marker = c->Marker.get()) {
      // The selected colour is taken off the old marker before it is put away, while Marker still
      // refers to it.
      if (ui) ui->SelectedCitizenMarkerColor(false, c->combatAttitude);
      marker->SetActive(false);
    }
    // A marker of the coming attitude, only when the minimap shows that group.
    const bool groupShown = !ui || (c->combatAttitude ? ui->MinimapNonCombatantsShown() : ui->MinimapCombatantsShown());
    // The attitude changes only after this, so the marker is given for the opposite of the present
    // value: with combatAttitude true, the non-combatants' group is checked and false is passed.
    if (groupShown) roster_->GiveMarker(*c, c->transform()->position(), false, !c->combatAttitude);
  }
  c->ChangeAttitude();
  // The King's marker keeps its colour: his selection never changes it, so nothing would give it back.
  if (c->Id() != 1 && c->Marker) roster_->StartCoroutine(ChangeColorNewSelectedDelay(engine::Ref<CitizenStats>(c)));
  if (ui) ui->ChangeAttitudeIcon();
  roster_->UpdateCitizenInfo(*c);
}

engine::Routine PlayerOrders::ChangeColorNewSelectedDelay(engine::Ref<CitizenStats> citizen) {
  co_await engine::WaitForSeconds{0.1};
  // Looked up again after the wait: by then the citizen may be gone or another selected, and the
  // colour belongs to the current selection.
  CitizenStats* c = citizen.get();
  if (Screens* ui = uIC.get(); c && c == Selected()) ui->SelectedCitizenMarkerColor(true, c->combatAttitude);
}

void PlayerOrders::ChangeMountState() {
  CitizenStats* c = Selected();
  if (!c) return;
  // Mounted tells that it is riding now, ActualMount that it has a mount to ride. With neither,
  // only the button is refreshed.
  if (c->Mounted)
    c->Dismount();
  else if (c->ActualMount)
    c->Mount(c->ActualMount.get());
  if (Screens* ui = uIC.get()) ui->ChangeMountButtonSprite();
}

void PlayerOrders::CitizenDismonut() {
  if (CitizenStats* c = Selected()) c->Dismount();
}

void PlayerOrders::ReturnMount() {
  CitizenStats* c = Selected();
  if (!c) return;
  c->FreeMount();
  if (Screens* ui = uIC.get()) ui->ReloadCitizenCombatMenuElements();
}

void PlayerOrders::GetCitizenInput(const std::string& name) {
  CitizenStats* c = Selected();
  if (!c || name.empty()) return;
  c->SetName(name);
  roster_->UpdateCitizenInfo(*c);
}

void PlayerOrders::KillSelectedCitizen() {
  CitizenStats* c = Selected();
  // A selected citizen can die before the button is pressed: it is neither killed nor counted again.
  if (!c || c->Id() == 1 || c->Dead()) return;
  if (KingdomController* kingdom = kingdomControl.get()) kingdom->CitizenPlayerKilled();
  c->DieNow();
  if (Screens* camera = cameraScreens.get()) camera->StopFollowingCitizen();
  // Otherwise Selected() would go on handing the dead citizen to later orders.
  roster_->selectedcitizen = nullptr;
}
