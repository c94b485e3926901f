/*
 * Holds one row of the Playerbuildings table: where a building stands, who belongs to it and how
 * far its construction is.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// One placed building; the two rows with Id 1 or below are never built.
struct Playerbuildings {
  // The default 0 falls in the range that is never built, so a real building needs an Id of 2 or
  // more.
  std::int32_t Id = 0;
  std::int32_t Rotation = 0;
  float Xposition = 0.0f;
  float Zposition = 0.0f;
  // Workers and users are ten numbered members each, not a list, so a row has room for ten of
  // either; more would need new members and new names in the list below.
  std::int32_t Worker1 = 0;
  std::int32_t Worker2 = 0;
  std::int32_t Worker3 = 0;
  std::int32_t Worker4 = 0;
  std::int32_t Worker5 = 0;
  std::int32_t Worker6 = 0;
  std::int32_t Worker7 = 0;
  std::int32_t Worker8 = 0;
  std::int32_t Worker9 = 0;
  std::int32_t Worker10 = 0;
  std::int32_t User1 = 0;
  std::int32_t User2 = 0;
  std::int32_t User3 = 0;
  std::int32_t User4 = 0;
  std::int32_t User5 = 0;
  std::int32_t User6 = 0;
  std::int32_t User7 = 0;
  std::int32_t User8 = 0;
  std::int32_t User9 = 0;
  std::int32_t User10 = 0;
  std::int32_t Buildingkind = 0;
  bool UnderConstruction = false;
  std::int32_t BuildTimeLeft = 0;
  std::int32_t Level = 0;
};

BOOST_DESCRIBE_STRUCT(Playerbuildings, (),
                      (Id, Rotation, Xposition, Zposition, Worker1, Worker2, Worker3, Worker4, Worker5,
                       Worker6, Worker7, Worker8, Worker9, Worker10, User1, User2, User3, User4, User5, User6,
                       User7, User8, User9, User10, Buildingkind, UnderConstruction, BuildTimeLeft, Level))
THORNVALE_TABLE(Playerbuildings, "Playerbuildings", Id)

}  // namespace SQL::Tablas
