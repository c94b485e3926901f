#include "game/citizens/CitizenController.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(CitizenController, eatInterval);

int CitizenController::GetCitizenAmountByKind(const std::string& kind) const {
  return static_cast<int>(std::count_if(citizenList.begin(), citizenList.end(), [&kind](const auto& citizen) {
    return citizen && citizen->kind == kind;
  }));
}

void CitizenController::AddSpecificCitizen(const std::string& kind, int rank) {
  calls.push_back(fmt::format("AddSpecificCitizen({}, {})", kind, rank));
}
void CitizenController::KillSpecificKindCitizen(const std::string& kind) {
  calls.push_back(fmt::format("KillSpecificKindCitizen({})", kind));
}
void CitizenController::ManageHappiness(int amount, bool updateDB) {
  calls.push_back(fmt::format("ManageHappiness({}, {})", amount, updateDB));
}
void CitizenController::CitizenImproveSkillOffline(int minutes) {
  calls.push_back(fmt::format("CitizenImproveSkillOffline({})", minutes));
}
