#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace SQL::Tablas {

// One spell of the spell book; the book numbers spells by row position.
struct SpellData {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Type = 0;
  std::int32_t Cost = 0;
  std::int32_t Radius = 0;
  std::int32_t Strenght = 0;
  float Duration = 0.0f;
  float DelayToEffect = 0.0f;
  bool ExtendedEffect = false;
  bool SingleTarget = false;
};

BOOST_DESCRIBE_STRUCT(SpellData, (),
                      (Id, Name, Type, Cost, Radius, Strenght, Duration, DelayToEffect, ExtendedEffect,
                       SingleTarget))
THORNVALE_TABLE(SpellData, "Spells", Id)

}  // namespace SQL::Tablas
