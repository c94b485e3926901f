#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TableInfo.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/ItemText.h"
#include "game/data/tables/Kingdom.h"
#include "game/data/tables/Language.h"
#include "game/data/tables/PlayerOptions.h"

#include <memory>
#include <string>

namespace SQL::Tablas {
struct PlayerCitizenRecord;
struct Playerbuildings;
struct Playercitizens;
struct PlayerItems;
} // namespace SQL::Tablas

// Owner of the open save slot and of every table's rows. Here: the one-row operations through which every
// controller keeps its state on disk the moment it changes (there is no save file and no batch save, only
// these statements, each committed on its own), the largest ids for new rows, and the text lookups.
//
// Rows handed to controllers are shared (std::shared_ptr), so a controller and the data manager hold the
// same row object and a write-back sees every change.
class DataManager : public engine::Component {
public:
    // The data manager's facade: the hub's in a game scene, the one on this object in the title scene.
    engine::Ref<AccessDb> dbaccess;
    // The row of the last GetText and of the last GetItemText.
    SQL::Tablas::Language lang;
    SQL::Tablas::ItemText iText;
    // The options row of the open slot; empty until it has been read.
    std::shared_ptr<SQL::Tablas::PlayerOptions> playerOptions;
    // The kingdom row last read for the title scene.
    std::shared_ptr<SQL::Tablas::Kingdom> k;

    // Writes every non-key column of `row` back to its table of the save slot; no such row changes nothing.
    // A game scene writes through the hub's facade, the title scene through the facade on this object.
    template <engine::TableRecord T>
    void UpdateRecord(const T& row)
    {
        UpdateFacade().UpdateData(row);
    }

    // New rows of the slot, every column including the Id; a duplicate Id throws. Game scenes only (hub).
    void InsertCitizen(const SQL::Tablas::Playercitizens& data);
    void InsertCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data);
    void InsertBuilding(const SQL::Tablas::Playerbuildings& data);
    void InsertPlayerItem(const SQL::Tablas::PlayerItems& data);

    // The row with the record's Id goes; a missing row changes nothing. Game scenes only (hub).
    void DeleteCitizen(const SQL::Tablas::Playercitizens& data);
    void DeleteBuilding(const SQL::Tablas::Playerbuildings& data);
    void DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data);
    void DeleteItem(const SQL::Tablas::PlayerItems& data);

    // Drops the lifetime-record table of the slot open on the data manager's facade.
    void DropTable();

    // The largest Id of a table, read from the database now: a new row takes it plus 1, so each new row must
    // be inserted before the next id is asked for. Citizens and buildings throw on an empty table or any
    // failure; items give 0 then (the failure is logged), so the first item gets Id 1.
    int GetMaxIDCitizen(const std::string& table);
    int GetMaxIDBuilding(const std::string& table);
    int GetMaxIDItem(const std::string& table);

    // The text row with key `ID` (kept in `lang`); throws std::out_of_range when there is none.
    SQL::Tablas::Language GetText(const std::string& ID);
    // The item text row numbered `ID`, looked up by its decimal text (kept in `iText`); throws
    // std::out_of_range when there is none.
    SQL::Tablas::ItemText GetItemText(int ID);

private:
    // The hub's facade (game scenes); throws when there is none.
    AccessDb& HubFacade() const;
    // `dbaccess`; throws when it is not set.
    AccessDb& OwnFacade() const;
    // Where UpdateRecord writes: by the active scene's build index.
    AccessDb& UpdateFacade() const;
};
