/*
 * Ticks a tree of selector, sequence and inverter nodes, whose probes have a field of each kind to
 * fill, and checks that a hundred ticks allocate nothing.
 */
#include "AllocationCounter.h"
#include "BehaviourTreeFixture.h"

using namespace behaviour_test;

namespace {

TEST_F(BehaviourTreeTest, ATickAllocatesNothing) {
  const auto variables =
      nlohmann::json::array({{{"name", "behave_citizen"}, {"type", "object"}, {"component", "Steward"}}});
  const nlohmann::json probe = {{"kind", "Action"},
                                {"task", "Probe"},
                                {"fields",
                                 {{"subject", {{"variable", "behave_citizen"}}},
                                  {"count", 1},
                                  {"speed", 2},
                                  {"flag", false},
                                  {"word", "w"}}}};
  // Each probe answers Success, so the first inverter fails and the selector moves on to the
  // sequence, where the double inverter succeeds again: one tick reaches all four probes and ends
  // in Success.
  auto* tree =
      Unit(Write("busy.json", TreeFile(Sel({Inv(probe), Seq({probe, Inv(Inv(probe)), probe})}), variables)));
  tree->gameObject()->AddComponent<Steward>();
  tree->EnableBehavior();
  tree->Tick();  // the first tick is not special, but keep whatever a first use may do out of the count

  StartCountingAllocations();
  for (int i = 0; i < 100; ++i) tree->Tick();
  EXPECT_EQ(StopCountingAllocations(), 0);
  EXPECT_EQ(tree->lastStatus(), engine::TaskStatus::Success);
}

}  // namespace
