#pragma once

#include "engine/core/Component.h"

// The storage permission a phone asks for before the game may read and write its shared storage. A
// desktop gives the game its own folders, so there is nothing to ask: at its start it only says so in
// the log. No scene places it.
class RequestPermissionScript : public engine::Component {
 public:
  void Start() override;
};
