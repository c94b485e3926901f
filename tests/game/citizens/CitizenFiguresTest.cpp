#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/assets/AssetsFixture.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/CitizenStats.h"

namespace {

using engine::GameObject;
using CitizenFiguresTest = assets_test::AssetsTest;

// Every citizen kind (and the King) has its figure in the shipped catalogue, handed out by a pool under
// the kind's name: a citizen unit of that kind with its own agent, capsule, animator, weapon and three
// distinct trees on the shipped tree files, and at least two visible children (hidden while it works
// indoors). No kind of the waves has a citizen's figure (the creatures' and bosses' are enemies').
TEST_F(CitizenFiguresTest, EachCitizenKindHasAFigureInTheCatalogue) {
  engine::LogCapture log;
  Rig rig = MakeRig("CitizenPool");
  int figures = 0;
  for (int i = 0; i < CitizenKindCount; ++i) {
    const auto kind = static_cast<CitizenKind>(i);
    const std::string name(CitizenKindName(kind));
    SCOPED_TRACE(name);
    GameObject* figure = nullptr;
    rig.pool->InstantiateAPS(name, [&figure](GameObject* made) { figure = made; });
    engine->RunFrames(2);
    if (!IsCitizenKind(kind)) {
      EXPECT_TRUE(!figure || !figure->GetComponent<CitizenStats>());
      continue;
    }
    ASSERT_NE(figure, nullptr);
    ++figures;
    auto* unit = figure->GetComponent<CitizenStats>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Kind(), name);
    EXPECT_EQ(figure->tag(), "Citizen");
    EXPECT_EQ(unit->agent.get(), figure->GetComponent<engine::NavAgent>());
    EXPECT_EQ(unit->myanimator.get(), figure->GetComponent<engine::Animator>());
    EXPECT_NE(figure->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(unit->myanimator->controller, "Unit.json");
    EXPECT_TRUE(unit->weapon);
    ASSERT_TRUE(unit->workBehavoiur && unit->spareBehavoiur && unit->combatBehavoiur);
    EXPECT_EQ(unit->workBehavoiur->tree, "CitizenWork.json");
    EXPECT_EQ(unit->spareBehavoiur->tree, "CitizenSpare.json");
    EXPECT_EQ(unit->combatBehavoiur->tree, "UnitCombat.json");
    ASSERT_GE(figure->transform()->childCount(), 2);
    EXPECT_TRUE(figure->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(figure->transform()->GetChild(1)->gameObject()->activeSelf());
  }
  EXPECT_EQ(figures, 37);
  // The templates read without a problem (a wrong field or reference is logged naming the file).
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Characters/")) << log.Text();
}

}  // namespace
