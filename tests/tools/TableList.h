/*
 * Pairs each of two databases with a compile-time list of row types and a constexpr array of table
 * names and column counts. Each list and its array hold eleven entries in the same order, so a
 * position in one corresponds to that position in the other. The names alone do not give the
 * match: ItemDB stands beside "Items" and SpellData beside "Spells".
 */
#pragma once

#include "game/data/tables/Tables.h"

#include <boost/mp11/list.hpp>

#include <cstddef>
#include <string_view>

namespace tabletest {

using GameDataRows =
    boost::mp11::mp_list<SQL::Tablas::Buildings, SQL::Tablas::Citizens, SQL::Tablas::ItemDB,
                         SQL::Tablas::ItemCombos, SQL::Tablas::ItemText, SQL::Tablas::KingdomEvents,
                         SQL::Tablas::Language, SQL::Tablas::Requirements, SQL::Tablas::Rewards,
                         SQL::Tablas::Skills, SQL::Tablas::SpellData>;
using SaveSlotRows =
    boost::mp11::mp_list<SQL::Tablas::Kingdom, SQL::Tablas::Playercitizens, SQL::Tablas::PlayerCitizenRecord,
                         SQL::Tablas::Playerbuildings, SQL::Tablas::PlayerItems, SQL::Tablas::PlayerMounts,
                         SQL::Tablas::PlayerOptions, SQL::Tablas::EnemyWaves, SQL::Tablas::Objectives,
                         ::SpecialOffers, ::CitizenCommands>;

struct TableColumns {
  std::string_view table;
  std::size_t columns;
};

// The tables of each database and their column counts, as the game's tables are defined.
inline constexpr TableColumns GameDataTables[] = {
    {"Buildings", 18}, {"Citizens", 19},      {"Items", 11},   {"ItemCombos", 8},
    {"ItemText", 5},   {"KingdomEvents", 23}, {"Language", 6}, {"Requirements", 2},
    {"Rewards", 3},    {"Skills", 5},         {"Spells", 10},
};
// Same order as SaveSlotRows; a table added to one needs the same place in the other to keep them
// aligned.
inline constexpr TableColumns SaveSlotTables[] = {
    {"Kingdom", 29},    {"Playercitizens", 23}, {"PlayerCitizenRecord", 50}, {"Playerbuildings", 28},
    {"PlayerItems", 3}, {"PlayerMounts", 4},    {"PlayerOptions", 9},        {"EnemyWaves", 10},
    {"Objectives", 16}, {"SpecialOffers", 2},   {"CitizenCommands", 2},
};

}  // namespace tabletest
