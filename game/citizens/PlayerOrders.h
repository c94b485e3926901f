#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/foundation/ScreensRef.h"

class CameraController;
class CitizenController;
class CitizenStats;
class EnemyController;
class GameController;
class KingdomController;

// The player's orders for the selected citizen: take it in hand, walk it to a point, send it to its
// work, take its job away, bring it out of its building. With nobody selected every order does nothing.
class PlayerOrders {
 public:
  void TakeHub(const GameController& hub, CitizenController& roster);

  // The selected citizen under the player's orders: whatever it was doing on its own is dropped.
  void PlayerControlCitizen();
  // Out of its building if it is inside, then on its way to the point (ridden to it when mounted);
  // the destination marker shows there.
  void MoveCitizentoDestination(const engine::Vector3& destination);
  // The selected citizen's arrival check starts again on its present destination.
  void SelectedCitizenDestination();
  // The citizen's buttons and the selection marker hidden, the order mode ended, the citizen sent to
  // its own workplace.
  void GotoWorkFromMenu();
  // Fired from its workplace (its row written): it stops on its way there, or comes out.
  void SelectedCitizenEmptyJobPosition();
  // Out of its work or shelter and under the player's orders; during an attack only a combatant may
  // leave, anyone else is told so.
  void ExitBuilding();
  // The selected citizen changes its attitude and is saved. Anyone but the King has its minimap marker
  // swapped for one of the new attitude (none while the minimap hides that group), in the selected
  // colour 0.1 s later.
  void ChangeSingleCitizenCombatAttitude();
  // A mounted citizen gets off; one with a mount gets on; the mount button shows what comes next.
  void ChangeMountState();
  void CitizenDismonut();
  // The selected citizen gives its mount back to the stable; the sheet's combat box follows.
  void ReturnMount();
  // The selected citizen takes the name typed (an empty one is refused) and is saved.
  void GetCitizenInput(const std::string& name);
  // The player's execution of the selected citizen: the kingdom counts it, the citizen dies, the camera
  // stops following and nobody is selected. The King is never executed.
  void KillSelectedCitizen();

 private:
  CitizenStats* Selected() const;

 public:
  // The camera's door (none without a camera).
  Screens* camera() const { return cameraScreens.get(); }

 private:
  // 0.1 s after an attitude change the selected citizen's minimap marker takes the selected colour.
  engine::Routine ChangeColorNewSelectedDelay(engine::Ref<CitizenStats> citizen);

  CitizenController* roster_ = nullptr;
  ScreensRef inputControl;
  ScreensRef uIC;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<CameraController> camControl;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef cameraScreens;
};
