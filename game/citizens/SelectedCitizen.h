#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CitizenController;
class CitizenStats;

// The citizen the player selected, or none. Every write takes the selection's steps: the citizen left
// and the one taken are recoloured on the minimap, the marker over the selected citizen follows it
// (none for one working inside a building) and its combat target gets the target marker; clearing hides
// both markers. Reads are a plain handle's.
class SelectedCitizen {
 public:
  explicit SelectedCitizen(CitizenController& roster) : roster_(roster) {}
  SelectedCitizen(const SelectedCitizen&) = delete;
  SelectedCitizen& operator=(const SelectedCitizen&) = delete;

  SelectedCitizen& operator=(CitizenStats* unit) {
    Set(unit);
    return *this;
  }
  SelectedCitizen& operator=(const engine::Ref<CitizenStats>& unit) {
    Set(unit.get());
    return *this;
  }
  SelectedCitizen& operator=(std::nullptr_t) {
    Set(nullptr);
    return *this;
  }
  void reset() { Set(nullptr); }
  void Set(CitizenStats* unit);

  CitizenStats* get() const { return value_.get(); }
  CitizenStats* operator->() const { return value_.operator->(); }
  CitizenStats& operator*() const { return *value_; }
  explicit operator bool() const { return bool(value_); }
  operator CitizenStats*() const { return value_.get(); }
  operator engine::Ref<CitizenStats>() const { return value_; }

  // The marker over the selected citizen shown and kept one unit above it every frame, whoever is
  // selected then. It is hidden when that citizen has no hit points left or works, and the routine
  // ends then, when nobody is selected, or when anyone else hid the marker.
  void ParticleFollow();
  static constexpr const char* FollowRoutine = "ParticleFollow";

 private:
  // The minimap marker of a citizen out in the open (not the King) in the selected or its normal colour.
  void Recolour(CitizenStats& unit, bool selected) const;
  engine::Routine Follow();

  CitizenController& roster_;
  engine::Ref<CitizenStats> value_;
};
