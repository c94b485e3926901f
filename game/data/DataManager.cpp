#include "game/data/DataManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/SceneManager.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"
#include "game/foundation/GameController.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>

THORNVALE_COMPONENT(DataManager);

namespace {

// Only the Id of the largest-id row is read.
struct IdRow {
    std::int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(IdRow, (), (Id))

// The Id of the row with the largest Id of `table`; nothing when the table is empty.
std::optional<int> LargestId(const AccessDb& facade, const std::string& table)
{
    const std::string sql = "SELECT * FROM " + table + " WHERE Id=(SELECT max(Id) FROM " + table + ")";
    const auto rows = facade.ConnectionFor(table, sql).Query<IdRow>(sql);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front().Id;
}

int RequireLargestId(const AccessDb& facade, const std::string& table)
{
    const auto id = LargestId(facade, table);
    if (!id) {
        throw std::out_of_range("table " + table + " has no rows");
    }
    return *id;
}

} // namespace

AccessDb& DataManager::HubFacade() const
{
    GameController* hub = Singleton<GameController>::Instance();
    if (hub == nullptr) {
        throw engine::MissingReferenceError("there is no hub to reach the database through");
    }
    return *hub->dBAccess;
}

AccessDb& DataManager::OwnFacade() const
{
    return *dbaccess;
}

AccessDb& DataManager::UpdateFacade() const
{
    if (engine::SceneManager::GetActiveScene().buildIndex() != 0) {
        return HubFacade();
    }
    AccessDb* own = GetComponent<AccessDb>();
    if (own == nullptr) {
        throw engine::MissingReferenceError("the title scene's data manager has no facade on its object");
    }
    return *own;
}

void DataManager::InsertCitizen(const SQL::Tablas::Playercitizens& data)
{
    HubFacade().InsertData(data);
}

void DataManager::InsertCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data)
{
    HubFacade().InsertData(data);
}

void DataManager::InsertBuilding(const SQL::Tablas::Playerbuildings& data)
{
    HubFacade().InsertData(data);
}

void DataManager::InsertPlayerItem(const SQL::Tablas::PlayerItems& data)
{
    HubFacade().InsertData(data);
}

void DataManager::DeleteCitizen(const SQL::Tablas::Playercitizens& data)
{
    HubFacade().DeleteCitizen(data);
}

void DataManager::DeleteBuilding(const SQL::Tablas::Playerbuildings& data)
{
    HubFacade().DeleteBuilding(data);
}

void DataManager::DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data)
{
    HubFacade().DeleteCitizenRecord(data);
}

void DataManager::DeleteItem(const SQL::Tablas::PlayerItems& data)
{
    HubFacade().DeleteItemRecord(data);
}

void DataManager::DropTable()
{
    const std::string sql = "DROP TABLE \"PlayerCitizenRecord\"";
    OwnFacade().ConnectionFor("PlayerCitizenRecord", sql).Execute(sql);
}

int DataManager::GetMaxIDCitizen(const std::string& table)
{
    return RequireLargestId(OwnFacade(), table);
}

int DataManager::GetMaxIDBuilding(const std::string& table)
{
    return RequireLargestId(HubFacade(), table);
}

int DataManager::GetMaxIDItem(const std::string& table)
{
    try {
        return LargestId(HubFacade(), table).value_or(0);
    } catch (const std::exception& error) {
        // Reported as "no items yet", as the item controller expects; the log still tells what broke.
        engine::Log::Error("GetMaxIDItem({}): {}", table, error.what());
        return 0;
    }
}

SQL::Tablas::Language DataManager::GetText(const std::string& ID)
{
    auto rows = OwnFacade().GetTable<SQL::Tablas::Language>("Language", "Id=?", ID);
    if (rows.empty()) {
        throw std::out_of_range("no text with key " + ID);
    }
    lang = std::move(rows.front());
    return lang;
}

SQL::Tablas::ItemText DataManager::GetItemText(int ID)
{
    // Item text keys are stored as text: the number travels as its decimal digits.
    const std::string key = std::to_string(ID);
    auto rows = OwnFacade().GetTable<SQL::Tablas::ItemText>("ItemText", "Id=?", key);
    if (rows.empty()) {
        throw std::out_of_range("no item text with key " + key);
    }
    iText = std::move(rows.front());
    return iText;
}
