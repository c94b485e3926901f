#pragma once

#include "tools/content/ContentReport.h"
#include "tools/content/TableSchema.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace content {

// What the game relies on in its fixed content beyond what the schema can say: building kinds sit at the
// position of their number, the spell book has one row per spell, and every text has all its languages.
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

  ContentReport& report;
  std::unordered_map<std::string, int> buildingNames;
};

}  // namespace content
