/*
 * Holds the single options row. A default object has zero camera speeds and empty strings, so it
 * does not stand for usable settings until it is filled.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// The player's options: one row.
struct PlayerOptions {
  std::int32_t Id = 0;
  bool DayNight = false;
  bool MuteSound = false;
  std::int32_t CameraRotationInversion = 0;
  float CameraRotationSpeed = 0.0f;
  float CameraSpeed = 0.0f;
  float CameraZoom = 0.0f;
  // Within this struct the name hides the SQL::Tablas::Language row type, which would need its
  // qualified name here.
  std::string Language;
  std::string Difficulty;
};

BOOST_DESCRIBE_STRUCT(PlayerOptions, (),
                      (Id, DayNight, MuteSound, CameraRotationInversion, CameraRotationSpeed, CameraSpeed,
                       CameraZoom, Language, Difficulty))
THORNVALE_TABLE(PlayerOptions, "PlayerOptions", Id)

}  // namespace SQL::Tablas
