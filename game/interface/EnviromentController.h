#pragma once

#include "engine/core/Component.h"

// Weather and ambience of the map.
// For now the state the options switch; the weather itself comes with its subsystem.
class EnviromentController : public engine::Component {
 public:
  bool cloudsShown = true;
  bool rainShown = false;
  // How many times a new day's weather was drawn.
  int weatherDraws = 0;

  // Clears the sky of clouds and hides them.
  void ClearClouds();
  // Draws a new day's weather.
  void NewDayWeather(bool raining);
};
