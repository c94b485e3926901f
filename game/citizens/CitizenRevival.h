#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/ScreensRef.h"

class CitizenController;
class CitizenStats;
class GameController;
class KingdomController;
class TextManager;

// The dead brought back for gold and faith: a full revival at 5 of each a level keeps nine tenths of
// the citizen, a partial one (a raising) at 2.5 a level keeps half and makes it a skeleton. The revived
// citizen leaves the dead list and comes back as a new figure.
class CitizenRevival {
 public:
  void TakeHub(const GameController& hub, CitizenController& roster);

  // False, with the player advised, when the gold or the faith is short, or when `citizen` is not
  // among the dead; otherwise the toll is taken, the price paid and the figure made.
  bool ReviveCitizen(bool fullRevive, CitizenStats* citizen);
  // Level, maximum hit points and skills cut by the revival's factor (the level never below 1).
  static void ApplyRevivalToll(bool fullRevive, CitizenStats& citizen);
  // The level a revival leaves a citizen of `level`.
  static int LevelAfter(bool fullRevive, int level);
  // A figure of the citizen's kind from the roster's pool, filled from it, joining the living once it
  // has come; the dead copy goes.
  void LoadCitizen(CitizenStats& citizen);

 private:
  void Advise(const char* key);

  CitizenController* roster_ = nullptr;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef uIC;
  engine::Ref<TextManager> textManager;
};
