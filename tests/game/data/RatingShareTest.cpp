// The title's rate and share buttons on the shipped title scene: the bonus citizens they give to every
// started slot, once, and the share sheet with the picture put in the player's cache folder.
#include "SlotScene.h"

#include <fstream>

#include "engine/core/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPath.h"
#include "game/localisation/TextManager.h"
#include "game/services/ApplicationRate.h"
#include "game/services/GameRatingManager.h"
#include "game/services/ShareGameTrigger.h"

namespace {

using engine::PlayerPrefs;
using slotscene::Count;
using slotscene::SlotSceneTest;

// Draws nothing, and writes a stand-in picture wherever a screenshot is asked for, as a window does.
class PictureRenderer : public engine::RecordingRenderer {
 public:
  void CaptureScreenshot(const std::string& path) override {
    RecordingRenderer::CaptureScreenshot(path);
    std::ofstream(path, std::ios::binary) << "\x89PNG picture";
  }
};

class RatingShareTest : public SlotSceneTest {
 protected:
  void SetUp() override {
    // Two started games and one still new.
    MakeSlot(0, slotscene::RunningGame);
    MakeSlot(2, slotscene::RunningGame);
    MakeSlot(1);
    Load();
    ASSERT_TRUE(RunCheck());
    rate = engine::FindObjectOfType<ApplicationRate>();
    share = engine::FindObjectOfType<ShareGameTrigger>();
    ASSERT_TRUE(rate && share);
  }
  int Named(int slot, const char* name) const {
    return Count(SlotFile(slot), std::string("SELECT count(*) FROM Playercitizens WHERE Name = '") + name + "'");
  }
  static engine::GameObject* Title(const std::string& path) {
    return engine::UiPath::Find(engine::GameObject::Find("TitleCanvas"), path);
  }

  ApplicationRate* rate = nullptr;
  ShareGameTrigger* share = nullptr;
};

TEST_F(RatingShareTest, RatingGivesOneSoldierPerStartedSlotOnceAndOnlyWhenTheStoreAnswers) {
  engine::GameObject* rateButton = Title("RateOpenButton");
  ASSERT_NE(rateButton, nullptr);
  ASSERT_TRUE(rateButton->activeSelf());
  ASSERT_NE(Title("Panels/RateContainer/Box/RateNowButton"), nullptr);

  rate->storeReachable = false;
  rate->ApplicationRateNow();
  engine.RunFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 0);
  EXPECT_EQ(Named(0, "Lance"), 0);
  EXPECT_EQ(rate->pagesOpened, 0);
  EXPECT_TRUE(rateButton->activeSelf());

  rate->storeReachable = true;
  rate->ApplicationRateNow();
  rate->ApplicationRateNow();
  engine.RunFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 1);
  EXPECT_EQ(Named(0, "Lance"), 1);
  EXPECT_EQ(Named(2, "Lance"), 1);
  EXPECT_EQ(Named(1, "Lance"), 0) << "a new game gets its bonus when it starts";
  EXPECT_EQ(rate->pagesOpened, 1);
  EXPECT_FALSE(rateButton->activeSelf());
}

TEST_F(RatingShareTest, ATitleStartCountsTwoOpeningsAndAFreshInstallEndsAtOne) {
  // The set-up's start was a fresh install: the title menu created the counter as 0, the prompt made it 1.
  EXPECT_EQ(PlayerPrefs::GetInt("gameOpenCounter", -1), 1);
  EXPECT_EQ(engine::FindObjectOfType<GameRatingManager>()->openings, 1);
}

TEST_F(RatingShareTest, EachShareOpensTheSheetAndOnlyTheFirstGivesTheRanger) {
  engine::GameObject* sheet = Title("Panels/#5");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->name(), "SharePanel");
  EXPECT_EQ(PlayerPrefs::GetInt("Shared", -1), 0) << "created at the start";

  share->ShareGame();
  engine.RunFrames(4);
  EXPECT_TRUE(sheet->activeSelf());
  const std::string expected = engine::FindObjectOfType<TextManager>()->GetTextFromString("GAME_SHARE");
  EXPECT_EQ(Title("Panels/SharePanel/Box/Text")->GetComponent<engine::TextGraphic>()->GetText(), expected);
  EXPECT_EQ(Title("Panels/SharePanel/Box/Where")->GetComponent<engine::TextGraphic>()->GetText(),
            engine::FindObjectOfType<TextManager>()->GetTextFromString("SHARE_NO_PICTURE"))
      << "a run without a window takes no picture";
  sheet->SetActive(false);
  share->ShareGame();
  engine.RunFrames(4);
  EXPECT_TRUE(sheet->activeSelf());
  EXPECT_EQ(share->sheetsOpened, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Shared", -1), 1);
  EXPECT_EQ(Named(0, "Lagolas"), 1);
  EXPECT_EQ(Named(2, "Lagolas"), 1);
  EXPECT_EQ(Named(1, "Lagolas"), 0);
}

// The picture is drawn in a folder of its own and renamed over "shared img.png": a link put there
// by someone else is replaced, and what it pointed at is left alone.
TEST_F(RatingShareTest, ThePictureReplacesALinkInTheCacheFolderWithoutFollowingIt) {
  PictureRenderer renderer;
  engine::FrameRenderer frames(engine, renderer);
  datafixture::TempFolder elsewhere;
  const std::filesystem::path target = elsewhere.Path() / "precious.txt";
  std::ofstream(target) << "keep me";
  const std::filesystem::path picture = ShareGameTrigger::PicturePath();
  std::filesystem::create_symlink(target, picture);

  share->ShareGame();
  engine.RunFrames(4);
  EXPECT_FALSE(std::filesystem::is_symlink(picture));
  ASSERT_TRUE(std::filesystem::is_regular_file(picture));
  std::stringstream drawn, kept;
  drawn << std::ifstream(picture, std::ios::binary).rdbuf();
  kept << std::ifstream(target).rdbuf();
  EXPECT_EQ(drawn.str(), "\x89PNG picture");
  EXPECT_EQ(kept.str(), "keep me");
  EXPECT_EQ(Title("Panels/SharePanel/Box/Where")->GetComponent<engine::TextGraphic>()->GetText(), picture.string());
  // Nothing is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(picture.parent_path()))
    entries += entry.path().filename().string().rfind("share-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(entries, 0);
}

}  // namespace
