#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/tables/KingdomEvents.h"

// One kingdom event, copied from its KingdomEvents row: the texts of the story, of the two answers and of
// their outcomes (text keys), and eight reward slots (kind and signed amount; 1 to 4 pay the first answer,
// 5 to 8 the second; 0 an empty slot).
class EventStats : public engine::Component {
 public:
  int id = 0;
  std::string description;
  std::string option1, option2;
  std::string resolution1, resolution2;
  int reward1 = 0, reward1Amount = 0, reward2 = 0, reward2Amount = 0, reward3 = 0, reward3Amount = 0,
      reward4 = 0, reward4Amount = 0, reward5 = 0, reward5Amount = 0, reward6 = 0, reward6Amount = 0,
      reward7 = 0, reward7Amount = 0, reward8 = 0, reward8Amount = 0;
  // The first answer needs a rewarded video.
  bool eventAds = false;

  int Id() const { return id; }
  const std::string& Description() const { return description; }
  const std::string& Option1() const { return option1; }
  const std::string& Option2() const { return option2; }
  const std::string& Resolution1() const { return resolution1; }
  const std::string& Resolution2() const { return resolution2; }
  int Reward1() const { return reward1; }
  int Reward2() const { return reward2; }
  int Reward3() const { return reward3; }
  int Reward4() const { return reward4; }
  int Reward5() const { return reward5; }
  int Reward6() const { return reward6; }
  int Reward7() const { return reward7; }
  int Reward8() const { return reward8; }
  int Reward1Amount() const { return reward1Amount; }
  int Reward2Amount() const { return reward2Amount; }
  int Reward3Amount() const { return reward3Amount; }
  int Reward4Amount() const { return reward4Amount; }
  int Reward5Amount() const { return reward5Amount; }
  int Reward6Amount() const { return reward6Amount; }
  int Reward7Amount() const { return reward7Amount; }
  int Reward8Amount() const { return reward8Amount; }
  bool EventAds() const { return eventAds; }

  // Slot 1 to 8: its kind and its amount (0 for any other slot).
  int RewardKind(int slot) const;
  int RewardAmount(int slot) const;

  void CopyFrom(const SQL::Tablas::KingdomEvents& row);
};
