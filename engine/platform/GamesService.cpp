/*
 * Hands out one process-wide service: the one set, or else a local one that keeps its state while
 * another is in place.
 */
#include "engine/platform/GamesService.h"

#include "engine/platform/LocalGamesService.h"

namespace engine {

namespace {
GamesService*& Override() {
  static GamesService* service = nullptr;
  return service;
}
}  // namespace

GamesService& GamesService::Current() {
  static LocalGamesService local;
  return Override() ? *Override() : local;
}

void GamesService::SetCurrent(GamesService* service) { Override() = service; }

}  // namespace engine
