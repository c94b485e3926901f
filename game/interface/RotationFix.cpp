/*
 * Saves the world rotation once in Awake, so later deliberate turns are undone too.
 */
#include "game/interface/RotationFix.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

THORNVALE_COMPONENT(RotationFix);

void RotationFix::Awake() { rotation_ = transform()->rotation(); }
void RotationFix::LateUpdate() { transform()->SetRotation(rotation_); }
