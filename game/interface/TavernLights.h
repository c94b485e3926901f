#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Light.h"

// The tavern at night: every `checkinterval` seconds it looks at the sun, and while the sun is at or
// below `sunLight` the lamps are lit and ten figures hold a party in a ring about a centre, where four
// of them (the seventh to the tenth) take turns to dance a solo. By day the lamps and the figures are
// hidden.
class TavernLights : public engine::Component {
 public:
  float sunLight = 0.2f;
  engine::Ref<engine::Light> Sun;
  engine::Ref<engine::GameObject> Lamps;
  float checkinterval = 30.0f;
  bool partyStarted = false;
  engine::Ref<engine::GameObject> PartyPeople;
  engine::Ref<engine::Transform> partyPosition1, partyPosition2, partyPosition3, partyPosition4,
      partyPosition5, partyPosition6, partyPosition7, partyPosition8, partyPosition9, partyPosition10;
  engine::Ref<engine::Transform> partyPositionCenter;
  engine::Ref<engine::Animator> PartyCitizen1, PartyCitizen2, PartyCitizen3, PartyCitizen4, PartyCitizen5,
      PartyCitizen6, PartyCitizen7, PartyCitizen8, PartyCitizen9, PartyCitizen10;
  engine::Ref<engine::NavAgent> Agent1, Agent2, Agent3, Agent4, Agent5, Agent6, Agent7, Agent8, Agent9, Agent10;
  // Filled at start: the ten places then the centre; the ten animators; the ten agents.
  std::vector<engine::Ref<engine::Transform>> positions;
  std::vector<engine::Ref<engine::Animator>> PartyAnimators;
  std::vector<engine::Ref<engine::NavAgent>> Agents;
  // Not used.
  int DancingTurn = 0;

  void Start() override;

  engine::Routine CheckToLightItUp();
  void StartParty();
  engine::Routine StartDancing(int i);
  // The solo turns; they always begin with the seventh figure, whatever `i`.
  engine::Routine ShowOff(int i);

  // How long the solo of a dance parameter ("Dance1" to "Dance5") lasts.
  static float SoloSeconds(int dance);

 private:
  void LookAtCentre(int i);
  float DistanceToDestination(int i) const;
};
