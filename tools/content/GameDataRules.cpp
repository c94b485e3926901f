/*
 * Checks game-data rows against rules that span rows or tables. CheckRow sees each row as it is
 * read, judges it and remembers items, English texts and building names; CheckTable follows after
 * a table's last row. Items and ItemText can come in either order, since CheckItems waits until
 * both are complete. One object must therefore serve the whole load.
 */
#include "tools/content/GameDataRules.h"

#include <map>

#include "game/combat/ItemShop.h"

namespace content {

GameDataRules::GameDataRules(ContentReport& out) : report(out) {}

bool GameDataRules::CheckRow(const TableSchema& table, int row, const std::vector<std::string>& cells,
                             const SourceLine& where) {
  if (table.name == "Buildings") {
    return CheckBuilding(table, row, cells, where);
  }
  if (table.name == "Items") {
    const int id = table.Find("Id"), rank = table.Find("Rank"), name = table.Find("Id_Name");
    // Find gives a negative index for a column the table lacks, and the item is then not
    // remembered. A repeated Id replaces the earlier entry.
    if (id >= 0 && rank >= 0 && name >= 0) items[cells[id]] = {row, cells[rank], cells[name], where};
  }
  // The English text is stored before CheckTexts judges the row, so a row refused for another
  // empty language still provides its name to CheckItems.
  if (table.name == "ItemText")
    if (const int id = table.Find("Id"), english = table.Find("English"); id >= 0 && english >= 0)
      englishTexts[cells[id]] = cells[english];
  if (table.name == "Language" || table.name == "ItemText") {
    return CheckTexts(table, row, cells, where);
  }
  return true;
}

bool GameDataRules::CheckBuilding(const TableSchema& table, int row, const std::vector<std::string>& cells,
                                  const SourceLine& where) {
  bool ok = true;
  // The building controller takes each kind's row by its position in the table.
  const int position = row - 1;
  // Rows count from 1 and kinds from 0, so row 3 is position 2 and needs Id 2. The comparison is
  // on text, which means "02" is refused.
  if (const int id = table.Find("Id"); id >= 0 && cells[id] != std::to_string(position)) {
    report.RowError(
        table.name, row,
        "Id " + cells[id] + " at position " + std::to_string(position) +
            ": a building kind's row must sit at the position of its number, so this row needs Id " +
            std::to_string(position),
        where);
    ok = false;
  }
  // Only gold may be an upkeep: a building's uncollected food, wood, stone, iron and faith are kept
  // between 1 and 999, so a negative rate there would pay the kingdom instead of costing it.
  for (const char* column : {"Food", "Wood", "Stone", "Iron", "Faith"}) {
    const int at = table.Find(column);
    if (at >= 0 && !cells[at].empty() && cells[at][0] == '-') {
      report.RowError(table.name, row,
                      std::string(column) + " " + cells[at] +
                          ": only gold may be negative (an upkeep); a negative " + column +
                          " rate would be turned into a gain",
                      where);
      ok = false;
    }
  }
  if (const int name = table.Find("Name"); name >= 0 && !cells[name].empty()) {
    // When the name is already there, emplace leaves the old entry alone, so seen->second is the
    // first row that used it.
    auto [seen, added] = buildingNames.emplace(cells[name], row);
    if (!added) {
      report.RowError(table.name, row,
                      "Name " + cells[name] + " is taken by row " + std::to_string(seen->second) +
                          "; building kinds are looked up by name",
                      where);
      ok = false;
    }
  }
  return ok;
}

bool GameDataRules::CheckTexts(const TableSchema& table, int row, const std::vector<std::string>& cells,
                               const SourceLine& where) {
  bool ok = true;
  // Cells and columns share the schema's order, so one index serves both. Key columns are exempt
  // because they hold no text to translate.
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const auto& column = table.columns[i];
    if (!column.key && cells[i].empty()) {
      report.RowError(table.name, row, "empty " + column.name + " text: every text needs all its languages",
                      where);
      ok = false;
    }
  }
  return ok;
}

void GameDataRules::CheckItems() {
  // A catalogue without its texts (a partial content folder) is left to the other checks.
  if (items.empty() || englishTexts.empty()) return;
  if (!items.count("19")) report.Error("Items has no item 19, the item the first wave always drops");
  // The shop's stock is read from the game's own ItemShop, so a change there is checked here
  // without a second list. Ids are kept as text, hence to_string.
  for (int slot = 1; slot <= ItemShop::SlotCount; ++slot)
    if (const int item = ItemShop::Of(slot).item; !items.count(std::to_string(item)))
      report.Error("Items has no item " + std::to_string(item) + ", which shop slot " + std::to_string(slot) +
                   " sells");
  std::map<std::string, int> ranks;
  for (const auto& [id, item] : items) ++ranks[item.rank];
  for (const char* rank : {"1", "2", "3"})
    if (!ranks.count(rank))
      report.Error(std::string("Items has no item of rank ") + rank + ", which the waves drop");
  // The items map has no fixed order. Sorting by row makes the later row of a same-named pair the
  // one reported, and the same one on each run. The pointers stay valid because items is not
  // changed here.
  std::map<int, std::pair<std::string, const ItemRow*>> byRow;
  for (const auto& [id, item] : items) byRow[item.row] = {id, &item};
  std::unordered_map<std::string, std::string> names;
  for (const auto& [row, entry] : byRow) {
    const auto& [id, itemRow] = entry;
    const ItemRow& item = *itemRow;
    const auto text = englishTexts.find(item.nameId);
    // An item without a matching text has no name to compare and is passed over.
    if (text == englishTexts.end()) continue;
    auto [seen, added] = names.emplace(text->second, id);
    if (!added)
      report.RowError("Items", item.row,
                      "item " + id + " is named \"" + text->second + "\" like item " + seen->second +
                          "; an item's English name is its picture's name, so it must be its own",
                      item.where);
  }
}

void GameDataRules::CheckTable(const TableSchema& table, const std::vector<SourceLine>& rows) {
  if (table.name == "Items" || table.name == "ItemText") {
    (table.name == "Items" ? itemsRead : itemTextsRead) = true;
    // CheckTable runs once per loaded table, so this holds only when the second of the two
    // arrives, and CheckItems runs once.
    if (itemsRead && itemTextsRead) CheckItems();
  }
  const int count = static_cast<int>(rows.size());
  // A count of 0 is let through, which also keeps rows[row - 1] below within range.
  if (table.name == "Spells" && count != 0 && count != SpellCount) {
    // Name the first row too many, or the last row when some are missing.
    const int row = count > SpellCount ? SpellCount + 1 : count;
    report.RowError(table.name, row,
                    "the table has " + std::to_string(count) +
                        " rows; the spell book numbers spells by position "
                        "and needs exactly " +
                        std::to_string(SpellCount) + ", one per spell in spell order",
                    rows[row - 1]);
  }
}

}  // namespace content
