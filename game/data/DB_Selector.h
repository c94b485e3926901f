#pragma once

#include "engine/core/Component.h"

#include <string>

// The four save-slot templates, set in the scene: slot 0 is `databaseFile1`, slot 3 `databaseFile4`. Each
// slot's working file is named after its template.
class DB_Selector : public engine::Component {
 public:
  static constexpr int SlotCount = 4;

  std::string databaseFile1;
  std::string databaseFile2;
  std::string databaseFile3;
  std::string databaseFile4;

  // The template of slot 0 to 3; the empty text (no template) for any other index.
  std::string DatabaseSelected(int databaseIndex) const;
};
