#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/ComponentType.h"
#include "game/GameTypes.h"

namespace {

// Every type the libraries list is registered, and every registered type is listed: a type the link
// dropped, or one added without its line in the table of contents, fails here.
TEST(RegisteredTypes, TheLibrariesListsAndTheRegistryAgree) {
  namespace lists = engine::registeredTypes;
  std::set<std::string> listed;
  std::set<std::string> twice;
  const auto add = [&](const auto& list) {
    for (const std::string_view name : list)
      if (!listed.emplace(name).second) twice.emplace(name);
  };
  add(lists::animation);
  add(lists::audio);
  add(lists::behaviour);
  add(lists::core);
  add(lists::data);
  add(lists::input);
  add(lists::navigation);
  add(lists::particles);
  add(lists::physics);
  add(lists::platform);
  add(lists::render);
  add(lists::tween);
  add(lists::ui);
  add(lists::world);
  add(gameTypes::registered);
  EXPECT_TRUE(twice.empty()) << "listed twice: " << *twice.begin();

  std::set<std::string> registered;
  for (const engine::ComponentType* type : engine::ComponentType::AllRegistered())
    registered.insert(type->name());

  for (const std::string& name : listed)
    EXPECT_TRUE(registered.count(name)) << name << " is listed but not registered (dropped at link time?)";
  for (const std::string& name : registered)
    EXPECT_TRUE(listed.count(name)) << name << " is registered but in no library's list";
}

}  // namespace
