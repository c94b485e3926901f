#include "game/services/PlayServicesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

void PlayServicesManager::CheckGPGSConnection() {
  ++connectionChecks;
  engine::Log::Info("Games service: connection check (not signed in)");
}

THORNVALE_COMPONENT(PlayServicesManager);
