/*
 * Takes a picture of the screen and opens a sheet telling where it was put. ShareGame starts the
 * coroutine TakeSSAndShare, which captures over two frames, moves the file to PicturePath and
 * calls ShowSheet with whether that worked. It then reads the saved "Shared" flag, created as 0 by
 * Start, and on the first share sets it to 1 and rewards the player through DataManager. A failed
 * picture stops neither the sheet nor the reward.
 */
#include "game/services/ShareGameTrigger.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/DataManager.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(ShareGameTrigger, SharePanel);
THORNVALE_CALLS(ShareGameTrigger, ShareGame);

namespace fs = std::filesystem;

void ShareGameTrigger::Start() { CheckSharedPersistence(); }

void ShareGameTrigger::CheckSharedPersistence() {
  if (engine::PlayerPrefs::HasKey("Shared")) return;
  engine::PlayerPrefs::SetInt("Shared", 0);
  engine::PlayerPrefs::Save();
}

std::string ShareGameTrigger::PicturePath() {
  std::error_code ignored;
  return fs::absolute(fs::path(engine::Application::temporaryCachePath()) / PictureName, ignored).lexically_normal().string();
}

void ShareGameTrigger::ShareGame() { StartCoroutine(TakeSSAndShare()); }

engine::Routine ShareGameTrigger::TakeSSAndShare() {
  co_await engine::EndOfFrame{};
  // A folder only this run made, so the picture is drawn where no link of anyone else's can be.
  std::string pattern = (fs::path(engine::Application::temporaryCachePath()) / "share-XXXXXX").string();
  // mkdtemp writes the name it chose over the six X's, so it needs a writable buffer ending in a
  // null.
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  bool taken = false;
  if (::mkdtemp(folder.data())) {
    const fs::path drawn = fs::path(folder.data()) / "picture.png";
    engine::ScreenCapture::CaptureScreenshot(drawn.string());
    // The frame after this one draws it.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    std::error_code failed;
    // symlink_status looks at the entry itself, so a link here does not count as a regular file;
    // if nothing was drawn, taken stays false.
    if (fs::is_regular_file(fs::symlink_status(drawn, failed))) {
      fs::rename(drawn, PicturePath(), failed);
      // Kept now, because remove_all below overwrites failed with its own outcome.
      taken = !failed;
      if (failed) engine::Log::Error("share: the picture could not be put at '{}': {}", PicturePath(), failed.message());
    }
    fs::remove_all(folder.data(), failed);
  } else {
    engine::Log::Error("share: no folder for the picture could be made in '{}'", engine::Application::temporaryCachePath());
  }
  ShowSheet(taken);
  CheckSharedPersistence();
  if (engine::PlayerPrefs::GetInt("Shared", 0) != 1) {
    // The flag is set before the reward is given, with no wait since it was read, so two
    // overlapping shares cannot both be rewarded.
    engine::PlayerPrefs::SetInt("Shared", 1);
    engine::PlayerPrefs::Save();
    if (DataManager* data = engine::FindObjectOfType<DataManager>())
      data->AddPlayerReward(2);
    else
      engine::Log::Error("share: no data manager in the scene, so no slot gets the bonus ranger");
  }
}

namespace {

// Falls back to the key itself when there is no TextManager or the lookup throws a std::exception,
// so the sheet can still open.
std::string TextOf(TextManager* texts, const std::string& key) {
  if (!texts) return key;
  try {
    return texts->GetTextFromString(key);
  } catch (const std::exception& e) {
    engine::Log::Error("share: the text {} cannot be read: {}", key, e.what());
    return key;
  }
}

}  // namespace

void ShareGameTrigger::ShowSheet(bool pictureTaken) {
  ++sheetsOpened;
  TextManager* texts = GetComponent<TextManager>();
  const std::string where = pictureTaken ? PicturePath() : TextOf(texts, "SHARE_NO_PICTURE");
  engine::Log::Info("share sheet: \"Thornvale\", {}", pictureTaken ? PicturePath() : "no picture");
  engine::GameObject* panel = SharePanel.get();
  if (!panel) {
    engine::Log::Error("share: the scene has no share sheet");
    return;
  }
  // A node that is missing or has no label is passed over, and the other text is still written.
  const auto write = [panel](const char* name, const std::string& text) {
    engine::Transform* node = panel->transform()->Find(name);
    if (auto* label = node ? node->gameObject()->GetComponentInChildren<engine::TextGraphic>(true) : nullptr)
      label->SetText(text);
  };
  write("Box/Text", TextOf(texts, "GAME_SHARE"));
  write("Box/Where", where);
  panel->SetActive(true);
}
