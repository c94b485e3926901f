#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The title's share button (`ShareButton`): a picture of the screen as it is, written as "shared img.png"
// in the player's cache folder, and the share sheet (`SharePanel`) with `GAME_SHARE` and where the
// picture is. The first share gives every started save slot the bonus ranger.
//
// The picture is drawn into a folder of its own made fresh in the cache folder (nobody else's link can
// be there) and then renamed over "shared img.png": an earlier picture is replaced, and a link put in
// its place is replaced too, never followed.
class ShareGameTrigger : public engine::Component {
 public:
  static constexpr const char* PictureName = "shared img.png";

  void Start() override;
  void ShareGame();
  // "Shared" created as 0 when absent.
  void CheckSharedPersistence();
  // Where the picture goes.
  static std::string PicturePath();

  // The share sheet: the label of its "Box/Text" takes GAME_SHARE, "Box/Where" the picture's place.
  engine::Ref<engine::GameObject> SharePanel;
  // The sheets opened.
  int sheetsOpened = 0;

 private:
  engine::Routine TakeSSAndShare();
  void ShowSheet(bool pictureTaken);
};
