#pragma once

#include "tools/content/ContentReport.h"
#include "tools/content/TableSchema.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace content {

// What the game relies on in its fixed content beyond what the schema can say: building kinds sit at the
// position of their number, the spell book has one row per spell, every text has all its languages, and
// the items the game names (the first wave's, the shop's) are in the catalogue.
class GameDataRules {
 public:
  static constexpr int SpellCount = 41;

  explicit GameDataRules(ContentReport& report);

  // `cells` holds each column's text in schema order, empty where the row gives none. `row` counts from 1
  // over all files of the table. False when the row broke a rule (it is then not inserted).
  bool CheckRow(const TableSchema& table, int row, const std::vector<std::string>& cells,
                const SourceLine& where);
  // After the last row of a table; `rows` holds where each row was read, in order.
  void CheckTable(const TableSchema& table, const std::vector<SourceLine>& rows);

 private:
  bool CheckBuilding(const TableSchema& table, int row, const std::vector<std::string>& cells,
                     const SourceLine& where);
  bool CheckTexts(const TableSchema& table, int row, const std::vector<std::string>& cells,
                  const SourceLine& where);
  // Once both the items and their texts are read: the first wave's item and every shop item are in the
  // catalogue, each rank a wave can drop has items, and no two items share an English name (the name
  // is the address of the item's picture).
  void CheckItems();

  struct ItemRow {
    int row = 0;
    std::string rank, nameId;
    SourceLine where;
  };
  std::unordered_map<std::string, ItemRow> items;
  std::unordered_map<std::string, std::string> englishTexts;
  bool itemsRead = false, itemTextsRead = false;

  ContentReport& report;
  std::unordered_map<std::string, int> buildingNames;
};

}  // namespace content
