/*
 * Ends an object's running tweens by handing it to the engine's tweener.
 */
#include "game/interface/TweenManager.h"

#include "engine/tween/Tweener.h"

void TweenManager::EndGameObjectTweens(engine::GameObject* target) { engine::Tweener::KillAllOf(target); }
