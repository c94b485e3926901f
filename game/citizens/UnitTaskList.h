#pragma once

#include <vector>

#include "engine/behaviour/TaskDeclaration.h"

// The leaf tasks of the units' behaviour trees (work, spare time, combat), with their fields: the one
// list the content compiler checks content/behaviour against and the runtime builds the trees from.
// Every task holds `behave_citizen`, the unit it drives (a CitizenStats for the work and spare-time
// tasks, a Character for the combat tasks, which drive enemies too). A task's class registers its body
// under the same name with THORNVALE_TASK.
const std::vector<engine::TaskDeclaration>& UnitTaskList();
