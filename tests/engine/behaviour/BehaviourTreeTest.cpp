/*
 * Runs behaviour trees from JSON files with scripted leaves and checks which leaves ran, in what
 * order, and with what status. A test queues answers in Script, writes a tree file, attaches it to
 * a unit, enables the tree and ticks it; each scripted leaf adds its label to the journal and
 * takes its next answer. Journal and answers are shared by all units, so they must be cleared
 * where one case must not see another's. Further tests cover variable binding, trees that cannot
 * be used, and the manager's automatic ticks.
 */
#include <gmock/gmock.h>

#include "BehaviourTreeFixture.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/core/LogCapture.h"

using namespace behaviour_test;
using engine::TaskStatus;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr auto S = TaskStatus::Success;
constexpr auto F = TaskStatus::Failure;
constexpr auto R = TaskStatus::Running;

// What one tick should do: the labels journaled in it, in order, and the status it returns.
struct Tick {
  std::vector<std::string> calls;
  TaskStatus status;
};

TEST_F(BehaviourTreeTest, CompositesRunTheirChildrenInOrderAndResumeARunningOne) {
  struct Case {
    const char* what;
    nlohmann::json root;
    // Answers for each label, used up from the front. A label without answers left succeeds, so a
    // case lists only what differs from success.
    std::map<std::string, std::deque<TaskStatus>> answers;
    std::vector<Tick> ticks;
  };
  // In the resume case b answers Running, Running, Success: the ticks journal a b, then b, then b
  // c, and the fourth starts at a again. In the nested case c's Success is inverted to Failure, so
  // its sequence fails and the selector goes on to d within the same tick.
  const std::vector<Case> cases = {
      {"a sequence runs every child while they succeed",
       Seq({Cond("a"), Act("b"), Act("c")}),
       {},
       {{{"a", "b", "c"}, S}}},
      {"a sequence stops at the first failure",
       Seq({Cond("a"), Act("b"), Act("c")}),
       {{"b", {F}}},
       {{{"a", "b"}, F}}},
      {"a selector stops at the first success",
       Sel({Cond("a"), Act("b"), Act("c")}),
       {{"a", {F}}},
       {{{"a", "b"}, S}}},
      {"a selector fails when every child fails",
       Sel({Cond("a"), Act("b")}),
       {{"a", {F}}, {"b", {F}}},
       {{{"a", "b"}, F}}},
      {"an inverter turns success into failure and back",
       Seq({Inv(Cond("a")), Act("b")}),
       {{"a", {F, S}}},
       {{{"a", "b"}, S}, {{"a"}, F}}},
      {"nested: the spare-time shape walks on when its first selector succeeds",
       Seq({Sel({Cond("window"), Act("shift")}),
            Sel({Seq({Cond("move"), Act("go")}), Seq({Cond("at"), Act("stay")})})}),
       {{"window", {F, S}}, {"move", {F, S}}},
       {{{"window", "shift", "move", "at", "stay"}, S}, {{"window", "move", "go"}, S}}},
      {"a running child is resumed next tick, without its earlier siblings",
       Seq({Cond("a"), Act("b"), Act("c")}),
       {{"b", {R, R, S}}},
       {{{"a", "b"}, R}, {{"b"}, R}, {{"b", "c"}, S}, {{"a", "b", "c"}, S}}},
      {"running resumes through nested composites and an inverter",
       Sel({Cond("a"), Seq({Act("b"), Inv(Act("c"))}), Act("d")}),
       {{"a", {F, F}}, {"c", {R, S}}},
       {{{"a", "b", "c"}, R}, {{"c", "d"}, S}, {{"a", "b", "c", "d"}, S}}},
      {"a composite that finishes after running starts from its first child again",
       Sel({Act("a"), Act("b")}),
       {{"a", {F, F}}, {"b", {R, F}}},
       {{{"a", "b"}, R}, {{"b"}, F}, {{"a", "b"}, S}}},
  };
  // Gives each case a file of its own; trees on one path share one definition, so a reused name
  // could bring back an earlier case's tree.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops answers that the previous case left unused before this case's are copied in.
    Script::Clear();
    Script::Answers() = c.answers;
    auto* tree = Unit(Write("case" + std::to_string(n++) + ".json", TreeFile(c.root)));
    tree->EnableBehavior();
    for (const auto& tick : c.ticks) {
      // Cleared before each tick, so the comparison sees that tick's calls alone.
      Script::Journal().clear();
      EXPECT_EQ(tree->Tick(), tick.status);
      EXPECT_THAT(Script::Journal(), ElementsAreArray(tick.calls));
    }
  }
}

TEST_F(BehaviourTreeTest, OnlyEnabledTreesTickAndAStoppedTreeStartsAgainFromItsRoot) {
  auto* tree = Unit(Write("work.json", TreeFile(Seq({Cond("a"), Act("b"), Act("c")}))));
  // One Running for each of the four ticks that reach b, so c never runs. Ticks refused while the
  // tree is off use up no answer.
  Script::Answers()["b"] = {R, R, R, R};

  // Off until enabled.
  EXPECT_FALSE(tree->IsBehaviorEnabled());
  // An empty result means the tree was not ticked at all, which is different from a Failure.
  EXPECT_EQ(tree->Tick(), std::nullopt);
  EXPECT_THAT(Script::Journal(), IsEmpty());

  tree->EnableBehavior();
  EXPECT_EQ(tree->Tick(), R);  // a, b
  // Paused: not ticked, and it resumes at the running child.
  tree->DisableBehavior(true);
  EXPECT_TRUE(tree->IsPaused());
  EXPECT_EQ(tree->Tick(), std::nullopt);
  tree->EnableBehavior();
  EXPECT_EQ(tree->Tick(), R);  // b
  // Stopped: not ticked, and it starts from the root when enabled again.
  tree->DisableBehavior();
  EXPECT_EQ(tree->Tick(), std::nullopt);
  tree->EnableBehavior();
  EXPECT_EQ(tree->Tick(), R);  // a, b
  // An inactive figure is not ticked, and coming back from its pool it starts afresh when enabled.
  tree->gameObject()->SetActive(false);
  EXPECT_EQ(tree->Tick(), std::nullopt);
  tree->gameObject()->SetActive(true);
  // Activating the object does not enable the tree again; that takes its own call.
  EXPECT_FALSE(tree->IsBehaviorEnabled());
  tree->EnableBehavior();
  EXPECT_EQ(tree->Tick(), R);  // a, b
  // By tick: a b, then b after the pause, a b after the stop, and a b after the reactivation.
  EXPECT_THAT(Script::Journal(), ElementsAre("a", "b", "b", "a", "b", "a", "b"));
}

TEST_F(BehaviourTreeTest, VariablesAndLiteralsReachTheTaskFields) {
  // The object variable names a component type, to be found on each unit's own object; the other
  // two carry their starting values.
  const auto variables = nlohmann::json::array({
      {{"name", "behave_citizen"}, {"type", "object"}, {"component", "Steward"}},
      {{"name", "speed"}, {"type", "float"}, {"value", 1.5}},
      {{"name", "word"}, {"type", "text"}, {"value", "hello"}},
  });
  // A field given as an object with `variable` is bound to that variable, while a plain value such
  // as 3 is a literal.
  const nlohmann::json probe = {{"kind", "Action"},
                                {"task", "Probe"},
                                {"fields",
                                 {{"subject", {{"variable", "behave_citizen"}}},
                                  {"count", 3},
                                  {"speed", {{"variable", "speed"}}},
                                  {"flag", true},
                                  {"word", {{"variable", "word"}}}}}};
  const auto file = Write("probe.json", TreeFile(Seq({probe}), variables));
  auto* first = Unit(file, "First");
  auto* second = Unit(file, "Second");
  // Added before the trees are enabled, because the object variable is bound when a tree starts.
  auto* firstSteward = first->gameObject()->AddComponent<Steward>();
  auto* secondSteward = second->gameObject()->AddComponent<Steward>();
  first->EnableBehavior();
  second->EnableBehavior();

  // One definition for the file; each unit its own tasks, bound to its own component when it starts.
  ASSERT_NE(first->definition(), nullptr);
  EXPECT_EQ(first->definition(), second->definition());
  // Index 0 is the Probe although the root is a Sequence, so composites are not counted. The cast
  // is unchecked and holds only while Probe is the first task in the file.
  auto* a = static_cast<Probe*>(first->TaskAt(0));
  auto* b = static_cast<Probe*>(second->TaskAt(0));
  ASSERT_NE(a, b);
  EXPECT_EQ(a->subject.get(), firstSteward);
  EXPECT_EQ(b->subject.get(), secondSteward);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->speed, 1.5f);
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->word, "hello");
  first->Tick();
  EXPECT_EQ(firstSteward->ticks, 1);
  EXPECT_EQ(secondSteward->ticks, 0);

  // A variable set later reaches the fields bound to it, in that unit only; the type is checked.
  engine::LogCapture log;
  EXPECT_TRUE(first->SetVariable("speed", 4.0f));
  EXPECT_EQ(a->speed, 4.0f);
  EXPECT_EQ(b->speed, 1.5f);
  // An int is not converted for a float variable. This call and the unknown name below each log
  // one error and leave the field at 4.
  EXPECT_FALSE(first->SetVariable("speed", 4));
  EXPECT_FALSE(first->SetVariable("nothing", 4));
  EXPECT_EQ(a->speed, 4.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << log.Text();
  // An object the field's class cannot take leaves the field empty, and says so.
  EXPECT_TRUE(first->SetVariable("behave_citizen", engine::Ref<engine::Object>(first)));
  EXPECT_EQ(a->subject.get(), nullptr);
  EXPECT_TRUE(log.Contains("cannot take")) << log.Text();
}

TEST_F(BehaviourTreeTest, AMissingOrBrokenTreeIsLoggedAndTheUnitGoesWithoutIt) {
  struct Case {
    const char* what;
    std::string file;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"missing file", (folder / "nowhere.json").string(), "cannot be read"},
      {"broken file", Write("broken.json", TreeFile(Seq({}))), "a Sequence needs children"},
      {"a task without a body", Write("unbuilt.json", TreeFile({{"kind", "Action"}, {"task", "Unbuilt"}})),
       "the task Unbuilt of"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    auto* tree = Unit(c.file);
    // A second unit on the same file shows that its problem is not reported again for each user.
    auto* another = Unit(c.file);
    tree->EnableBehavior();
    another->EnableBehavior();
    EXPECT_FALSE(tree->IsBehaviorEnabled());
    EXPECT_EQ(tree->Tick(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.Text();
    EXPECT_TRUE(log.Contains("go without")) << log.Text();
    // The file itself is read, and its problems told, once.
    int told = 0;
    // The comparison adds 1 for each line that holds the text, which counts the reports.
    for (const auto& line : log.lines()) told += line.text.find(c.logged) != std::string::npos;
    EXPECT_EQ(told, 1) << log.Text();
  }
}

TEST_F(BehaviourTreeTest, TheManagerTicksATreeOnceWhenAskedAndOnlyAutoTickedTreesEachFrame) {
  auto* manager = engine::GameObject::Create("Behaviour")->AddComponent<engine::BehaviourTreeManager>();
  const auto file = Write("tick.json", TreeFile(Act("a")));
  auto* budgeted = Unit(file, "Budgeted");
  budgeted->EnableBehavior();
  auto* own = engine::GameObject::Create("Own");
  // Kept inactive while it is set up, so the file and autoTick are already in place when the
  // object becomes active.
  own->SetActive(false);
  auto* ticking = own->AddComponent<engine::BehaviourTree>();
  ticking->tree = file;
  ticking->autoTick = true;
  own->SetActive(true);
  ticking->EnableBehavior();

  engine->RunFrames(3);
  EXPECT_EQ(Script::Journal().size(), 3u);  // the auto-ticked tree, once a frame
  // Enabled, yet never ticked by the frames: without autoTick a tree waits to be asked.
  EXPECT_EQ(budgeted->lastStatus(), std::nullopt);
  EXPECT_EQ(manager->Tick(budgeted), S);
  // A null tree gives an empty result and runs nothing, so the journal grows only by the call
  // above, from 3 to 4.
  EXPECT_EQ(manager->Tick(nullptr), std::nullopt);
  EXPECT_EQ(Script::Journal().size(), 4u);

  // Deactivated, it leaves the manager's list at once.
  own->SetActive(false);
  engine->RunFrames(2);
  EXPECT_EQ(manager->autoTickCount(), 0);
  EXPECT_EQ(Script::Journal().size(), 4u);
}

}  // namespace
