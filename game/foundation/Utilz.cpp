/*
 * Hands the test's result straight to SetActive; `obj` must not be null.
 */
#include "game/foundation/Utilz.h"

#include "engine/core/GameObject.h"

void Utilz::ConditionalActive(engine::GameObject* obj, bool condition) { obj->SetActive(condition); }
