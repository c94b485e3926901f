/*
 * Checks how Loader finds a citizen by kind in its list and loads a skill template from a folder
 * and a name. The tests fill the component's public fields by hand, call one lookup and read back
 * the result or the route it built.
 */
#include <stdexcept>

#include "AssetsFixture.h"
#include "game/assets/Loader.h"

namespace {

using assets_test::AssetsTest;
using engine::GameObject;

using LoaderTest = AssetsTest;

TEST_F(LoaderTest, CitizenByKindMatchesTheCloneNameOrFallsBackToTheFirst) {
  auto* loader = GameObject::Create("Hub")->AddComponent<Loader>();
  EXPECT_THROW(loader->GetCitizenByKind("Farmer"), std::out_of_range);
  GameObject* knight = GameObject::Create("Knight(Clone)");
  GameObject* farmer = GameObject::Create("Farmer(Clone)");
  GameObject* bare = GameObject::Create("Miner");
  loader->citizens = {knight, bare, farmer};
  EXPECT_EQ(loader->GetCitizenByKind("Farmer"), farmer);
  EXPECT_EQ(loader->GetCitizenByKind("Knight"), knight);
  // A figure without "(Clone)" does not count as a match.
  EXPECT_EQ(loader->GetCitizenByKind("Miner"), knight);
}

TEST_F(LoaderTest, LoadSkillCopiesTheShippedTemplateAtItsPath) {
  auto* loader = GameObject::Create("Hub")->AddComponent<Loader>();
  EXPECT_EQ(loader->SkillsFolder, "Prefabs/Skills/");
  EXPECT_EQ(loader->LoadSkill("Fireball"), nullptr);
  EXPECT_EQ(loader->route, "Prefabs/Skills/Fireball");

  // Folder and name are simply joined, so pointing the skills folder at the buildings folder lets
  // LoadSkill reach a template that does load.
  loader->SkillsFolder = loader->BuildingFolder;
  GameObject* copy = loader->LoadSkill("House");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "House(Clone)");
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(loader->route, "Prefabs/Buildings/House");
}

}  // namespace
