#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/assets/AssetsFixture.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/Recruitment.h"
#include "game/interface/panels/RecruitmentPanel.h"
#include "engine/core/Color.h"
#include "engine/ui/SpriteLooks.h"

namespace {

using engine::GameObject;
using CitizenFiguresTest = assets_test::AssetsTest;

// Every citizen kind (and the King) has its figure in the shipped catalogue, handed out by a pool under
// the kind's name: a citizen unit of that kind with its own agent, capsule, animator, weapon and three
// distinct trees on the shipped tree files, and at least two visible children (hidden while it works
// indoors). No other kind of the waves has a citizen's figure under its name (the creatures' and bosses'
// are enemies'), only the four recruited among them.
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
    if (!IsRosterKind(kind)) {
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
  EXPECT_EQ(figures, 41);
  // The templates read without a problem (a wrong field or reference is logged naming the file).
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Characters/")) << log.Text();
}

// Every kind an offer may draw, a reward may grant or a spell may summon has a base row of its kind in the
// shipped game data and a figure on the player's side at its address (a citizen unit of that kind, tagged
// a citizen); every offered kind has its portrait.
TEST_F(CitizenFiguresTest, EachKindRecruitedGrantedOrSummonedHasItsRowFigureAndPortrait) {
  std::set<std::string> baseKinds;
  std::ifstream rows(std::string(THORNVALE_SOURCE_DIR) + "/content/gamedata/Citizens.tsv");
  for (std::string line; std::getline(rows, line);) {
    std::istringstream fields(line);
    std::string column;
    for (int i = 0; i < 5 && std::getline(fields, column, '\t'); ++i)
      if (i == 4) baseKinds.insert(column);
  }
  std::vector<CitizenKind> kinds(Recruitment::DrawnKinds().begin(), Recruitment::DrawnKinds().end());
  const std::vector<CitizenKind> summoned = {CitizenKind::Skeleton, CitizenKind::Squid, CitizenKind::GiantWasp,
                                             CitizenKind::MagmaDemon, CitizenKind::Golem};
  for (CitizenKind k : {CitizenKind::Soldier, CitizenKind::Lich, CitizenKind::Farmer, CitizenKind::Captain}) kinds.push_back(k);
  kinds.insert(kinds.end(), summoned.begin(), summoned.end());
  Rig rig = MakeRig("CitizenPool");
  for (CitizenKind kind : kinds) {
    const std::string name(CitizenKindName(kind));
    SCOPED_TRACE(name);
    EXPECT_TRUE(baseKinds.count(name)) << "no base row";
    GameObject* figure = nullptr;
    rig.pool->InstantiateAPS(Recruitment::FigureAddress(kind), [&figure](GameObject* made) { figure = made; });
    engine->RunFrames(2);
    ASSERT_NE(figure, nullptr);
    const auto* unit = figure->GetComponent<CitizenStats>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Kind(), name);
    EXPECT_EQ(figure->tag(), "Citizen");
  }
  for (CitizenKind kind : Recruitment::DrawnKinds()) {
    const std::string portrait = std::string(RecruitmentPanel::PortraitFolder) + std::string(CitizenKindName(kind));
    // A described look: an undescribed sprite is drawn as a plain white rectangle.
    const engine::SpriteLooks::Look look = engine::SpriteLooks::Find(portrait);
    EXPECT_FALSE(look.shape == engine::SpriteShape::Rectangle && look.color == engine::Color::white()) << portrait;
  }
}

}  // namespace
