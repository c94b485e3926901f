/*
 * Turns each change of selection into what the player sees: minimap colours, the target marker and
 * the particle effect over the unit. Set applies these in a fixed order, while the follow routine
 * runs on the roster and reads the selection anew each frame, so switching citizens needs no
 * restart while the effect is active.
 */
#include "game/citizens/SelectedCitizen.h"

#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"

void SelectedCitizen::Recolour(CitizenStats& unit, bool selected) const {
  Screens* ui = roster_.hud();
  if (ui && unit.Id() >= 2 && !unit.Working() && !unit.Sheltering() && unit.Marker)
    ui->SelectedCitizenMarkerColor(selected, unit.combatAttitude);
}

void SelectedCitizen::Set(CitizenStats* unit) {
  engine::GameObject* effect = roster_.SelectionParticles.get();
  // The colouring reads the selected citizen's marker: the one left is recoloured while still selected.
  if (CitizenStats* before = value_.get()) Recolour(*before, false);
  if (!unit) {
    roster_.HideTargetMarker();
    if (effect) effect->SetActive(false);
    roster_.StopCoroutine(FollowRoutine);
    value_.reset();
    return;
  }
  // Assigned before ParticleFollow, whose routine ends when it finds nobody selected.
  value_ = unit;
  Recolour(*unit, true);
  if (unit->Working() && !unit->Sheltering()) {
    if (effect) effect->SetActive(false);
    return;
  }
  roster_.HideTargetMarker();
  if (Character* target = unit->combat_target.get()) roster_.TargetMarkerFollow(*target);
  // An effect already active is left to its running routine, which moves to the new unit by
  // itself.
  if (effect && !effect->activeSelf()) ParticleFollow();
}

void SelectedCitizen::ParticleFollow() {
  roster_.StopCoroutine(FollowRoutine);
  roster_.StartCoroutine(FollowRoutine, Follow());
}

engine::Routine SelectedCitizen::Follow() {
  engine::GameObject* effect = roster_.SelectionParticles.get();
  if (!effect) co_return;
  effect->SetActive(true);
  while (true) {
    // Fetched again after each wait, since the object can vanish or be hidden between frames.
    effect = roster_.SelectionParticles.get();
    if (!effect || !effect->activeSelf()) co_return;
    const CitizenStats* c = value_.get();
    if (!c) co_return;
    if (c->HP() <= 0 || c->Working()) {
      effect->SetActive(false);
      co_return;
    }
    effect->transform()->SetPosition(c->transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    co_await engine::NextFrame{};
  }
}
