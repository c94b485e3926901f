#pragma once

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/kingdom/PlinthPlacement.h"

// The placement instance the game uses (on the game camera). Its frame is the placement machine's;
// it reads no keys.
class PlinthFirstPersonPlacement : public PlinthPlacement {
 public:
  // The instance that woke last.
  static engine::Ref<PlinthFirstPersonPlacement> Instance;
  engine::KeyCode PlacementModeActionKey = engine::KeyCode::E;
  engine::KeyCode DestructionModeActionKey = engine::KeyCode::R;
  bool UseCreativeMode = true;
  int Index = 0;

  void Awake() override;
};
