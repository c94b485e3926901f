#pragma once

#include <filesystem>

#include "tools/content/ContentReport.h"

namespace content {

// The models folder: every model's parts well formed (a known primitive, a size and a colour slot),
// every building type and unit kind given a model and a palette that paints it, within its triangle
// budget. Each problem is one error naming the file and the entry.
class ModelCheck {
 public:
  static void Run(const std::filesystem::path& folder, ContentReport& report);
};

}  // namespace content
