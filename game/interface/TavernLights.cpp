/*
 * Polls the sun's intensity and switches the lamps and the party with it. At the first dark check
 * StartParty sends every figure to its place, each with its own StartDancing routine; the seventh
 * figure's routine then starts ShowOff, which passes the solo round. The partyStarted flag ties
 * them together: it stops later checks in the same night from starting the party again, and once
 * day clears it the solo loop ends after its current turn. Start must fill the lists first, as the
 * routines reach the figures by index.
 */
#include "game/interface/TavernLights.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(TavernLights, sunLight, Lamps, checkinterval, PartyPeople, partyPosition1, partyPosition2,
                    partyPosition3, partyPosition4, partyPosition5, partyPosition6, partyPosition7, partyPosition8,
                    partyPosition9, partyPosition10, partyPositionCenter, PartyCitizen1, PartyCitizen2,
                    PartyCitizen3, PartyCitizen4, PartyCitizen5, PartyCitizen6, PartyCitizen7, PartyCitizen8,
                    PartyCitizen9, PartyCitizen10, Agent1, Agent2, Agent3, Agent4, Agent5, Agent6, Agent7, Agent8,
                    Agent9, Agent10);

namespace {
// The lists hold a place, an animator and an agent for each figure at the same index, from 0 to 9;
// index 10 of positions is the centre.
constexpr int figures = 10;
// The first of the four soloists (the seventh figure) and the last.
constexpr int firstSoloist = 6;
constexpr int lastSoloist = 9;
// A soloist counts as arrived within 0.4 of the centre and within 0.3 of its own place.
constexpr float centreReach = 0.4f;
constexpr float placeReach = 0.3f;
}  // namespace

void TavernLights::Start() {
  positions = {partyPosition1, partyPosition2, partyPosition3, partyPosition4, partyPosition5, partyPosition6,
               partyPosition7, partyPosition8, partyPosition9, partyPosition10, partyPositionCenter};
  PartyAnimators = {PartyCitizen1, PartyCitizen2, PartyCitizen3, PartyCitizen4, PartyCitizen5,
                    PartyCitizen6, PartyCitizen7, PartyCitizen8, PartyCitizen9, PartyCitizen10};
  Agents = {Agent1, Agent2, Agent3, Agent4, Agent5, Agent6, Agent7, Agent8, Agent9, Agent10};
  if (const GameController* hub = GameController::OfScene()) Sun = hub->SunLight;
  // A gap is logged with the figure's number counted from 1, and the party goes on: the later
  // steps skip what is missing.
  for (int i = 0; i < figures; ++i)
    if (!positions[i] || !PartyAnimators[i] || !Agents[i])
      engine::Log::Error("tavern: party figure {} lacks its place, animator or agent", i + 1);
  if (!partyPositionCenter) engine::Log::Error("tavern: the party has no centre");
  StartCoroutine("CheckToLightItUp", CheckToLightItUp());
}

float TavernLights::SoloSeconds(int dance) {
  switch (dance) {
    case 3:
      return 23.0f;
    case 5:
      return 30.0f;
    default:
      return 20.0f;
  }
}

// The wait comes first, so with the default interval nothing changes for the first 30 s.
engine::Routine TavernLights::CheckToLightItUp() {
  while (true) {
    co_await engine::WaitForSeconds{checkinterval};
    const engine::Light* sun = Sun.get();
    const bool lit = Lamps && Lamps->activeSelf();
    // A missing sun counts as night, and so does an intensity exactly equal to sunLight.
    if (sun && sun->intensity > sunLight) {
      if (lit) engine::Log::Info("tavern: the lamps are out at {:.1f} s", engine::Time::time());
      if (Lamps) Lamps->SetActive(false);
      partyStarted = false;
      if (PartyPeople) PartyPeople->SetActive(false);
    } else {
      if (!lit) engine::Log::Info("tavern: the lamps are lit at {:.1f} s", engine::Time::time());
      if (Lamps) Lamps->SetActive(true);
      if (!partyStarted) StartParty();
    }
  }
}

void TavernLights::StartParty() {
  // A night back while the last party's solo was still on: that party's routines end here.
  StopCoroutine("ShowOff");
  StopCoroutine("StartDancing");
  partyStarted = true;
  if (PartyPeople) PartyPeople->SetActive(true);
  // A solo cut short does not dance on.
  for (const auto& animator : PartyAnimators)
    if (animator)
      for (const char* dance : {"Dance1", "Dance2", "Dance3", "Dance4", "Dance5"}) animator->SetBool(dance, false);
  for (int i = 0; i < figures; ++i) {
    engine::NavAgent* agent = Agents[i].get();
    if (agent && positions[i]) agent->SetDestination(positions[i]->position());
    if (PartyAnimators[i]) PartyAnimators[i]->SetBool("Walking", true);
    StartCoroutine("StartDancing", StartDancing(i));
  }
}

// Without an agent the distance is 0, so the loops that wait for an arrival end at once.
float TavernLights::DistanceToDestination(int i) const {
  const engine::NavAgent* agent = Agents[i].get();
  if (!agent) return 0.0f;
  return engine::Vector3::Distance(agent->transform()->position(), agent->destination());
}

// Aims one unit above the centre. With the centre 3 units away along x at the same height, the
// offset is (3, 1, 0), which gives a yaw of 90 degrees and a pitch of about -18.4.
void TavernLights::LookAtCentre(int i) {
  engine::NavAgent* agent = Agents[i].get();
  if (!agent || !partyPositionCenter) return;
  const engine::Vector3 to =
      partyPositionCenter->position() + engine::Vector3::up() - agent->transform()->position();
  // Almost directly above or below the centre there is no meaningful yaw, so the figure keeps its
  // rotation.
  if (std::abs(to.x) + std::abs(to.z) < 1e-4f) return;
  constexpr float degrees = 57.2957795f;
  agent->transform()->SetRotation(engine::Quaternion::Euler(std::atan2(-to.y, std::hypot(to.x, to.z)) * degrees,
                                                            std::atan2(to.x, to.z) * degrees, 0.0f));
}

// A figure has arrived within 1 unit of its place; it then stops walking and turns to the centre.
engine::Routine TavernLights::StartDancing(int i) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  while (DistanceToDestination(i) > 1.0f) co_await engine::EndOfFrame{};
  if (PartyAnimators[i]) PartyAnimators[i]->SetBool("Walking", false);
  co_await engine::EndOfFrame{};
  LookAtCentre(i);
  // One figure alone starts the solos, so a party has one round of turns. It doesn't wait for the
  // other figures to arrive.
  if (i == firstSoloist) StartCoroutine("ShowOff", ShowOff(i));
}

engine::Routine TavernLights::ShowOff(int) {
  int dancer = firstSoloist;
  const std::string dances[] = {"Dance1", "Dance2", "Dance3", "Dance4", "Dance5"};
  // The flag is read between turns, so a solo under way when day comes isn't cut short here.
  while (partyStarted) {
    co_await DelayController::WaitFiveSeconds;
    engine::NavAgent* agent = Agents[dancer].get();
    engine::Animator* animator = PartyAnimators[dancer].get();
    if (agent && partyPositionCenter) agent->SetDestination(partyPositionCenter->position());
    if (animator) animator->SetBool("Walking", true);
    while (DistanceToDestination(dancer) > centreReach) co_await DelayController::WaitPoint1s;
    if (animator) animator->SetBool("Walking", false);
    // The number must stay within 1 to 5: it indexes the five names as n - 1 and also picks the
    // length of the solo.
    const int n = engine::Random::Range(1, 6);
    if (animator) animator->SetBool(dances[n - 1], true);
    co_await DelayController::WaitOneSecond;
    // The parameter is held for one second and the solo's time is counted after that, so dance 3
    // keeps the figure at the centre for 1 + 23 = 24 s.
    if (animator) animator->SetBool(dances[n - 1], false);
    co_await engine::WaitForSeconds{SoloSeconds(n)};
    if (agent && positions[dancer]) agent->SetDestination(positions[dancer]->position());
    if (animator) animator->SetBool("Walking", true);
    while (DistanceToDestination(dancer) > placeReach) co_await engine::EndOfFrame{};
    if (animator) animator->SetBool("Walking", false);
    LookAtCentre(dancer);
    // The turn passes on when the dancer is back in its place, in the order 6, 7, 8, 9 and then 6
    // again.
    dancer = dancer == lastSoloist ? firstSoloist : dancer + 1;
  }
}
