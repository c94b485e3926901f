/*
 * Ends every tween on the component's game object whenever the component is switched off.
 */
#include "game/interface/UI_Tween.h"

#include "engine/core/ComponentRegistry.h"
#include "game/interface/TweenManager.h"

THORNVALE_COMPONENT(UI_Tween, TweenOnEnable, LoopTween, TweenDuration, TweenValue1, TweenValue2);

void UI_Tween::OnDisable() { TweenManager::EndGameObjectTweens(gameObject()); }
