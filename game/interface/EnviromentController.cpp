#include "game/interface/EnviromentController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(EnviromentController, cloudsShown, rainShown);

void EnviromentController::ClearClouds() { cloudsShown = false; }

void EnviromentController::NewDayWeather(bool raining) {
  rainShown = raining;
  ++weatherDraws;
}
