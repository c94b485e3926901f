/*
 * Logs at debug level that there is no storage permission to ask for, and keeps no state.
 */
#include "game/services/RequestPermissionScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

THORNVALE_COMPONENT(RequestPermissionScript);

void RequestPermissionScript::Start() {
  engine::Log::Debug("storage permission: the game keeps to its own folders here; nothing to ask");
}
