/*
 * Builds the list of unit tasks once and declares it to the task registry during static
 * initialisation, before main needs it.
 */
#include "game/citizens/UnitTaskList.h"

#include "engine/behaviour/TaskRegistry.h"

namespace {

using engine::TaskKind;
using engine::VariableType;

// Gives a task its single object field; a task with further fields needs a declaration of its own.
engine::TaskDeclaration Unit(const char* name, TaskKind kind) {
  return {name, kind, {{"behave_citizen", VariableType::Object}}};
}

// Declared as the program starts, so that trees read at any time find them.
const bool declared = [] {
  // The list comes from the function, not from a global, so it is built by this very call whatever
  // order the program's statics start in.
  engine::TaskRegistry::Declare(UnitTaskList());
  return true;
}();

}  // namespace

const std::vector<engine::TaskDeclaration>& UnitTaskList() {
  // Built on the first call and shared by later ones, so the returned reference stays valid while
  // the program runs.
  static const std::vector<engine::TaskDeclaration> list{
      // Work and spare time (citizens).
      Unit("CheckCitizenWorking", TaskKind::Conditional),
      Unit("WorkTimeShift", TaskKind::Action),
      Unit("SpareTimeWindow", TaskKind::Conditional),
      Unit("SpareTimeShift", TaskKind::Action),
      Unit("MoveSpareTime", TaskKind::Conditional),
      Unit("MoveToSpareDestination", TaskKind::Action),
      Unit("ReachedSpareDestination", TaskKind::Conditional),
      Unit("StayInSpareDestination", TaskKind::Action),
      // Combat (citizens and enemies).
      Unit("CheckCombatTarget", TaskKind::Conditional),
      Unit("ChaseCombatTarget", TaskKind::Action),
      Unit("ReachedCombatTarget", TaskKind::Conditional),
      Unit("Fight", TaskKind::Action),
      Unit("AutoMove", TaskKind::Conditional),
  };
  (void)declared;
  return list;
}
