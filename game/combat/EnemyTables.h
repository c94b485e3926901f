#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The invaders as data, in one place: what each faction sends by tier, the riders and their mounts,
// the bosses, and where each kind's base values lie among the game data's citizen rows.
class EnemyTables {
 public:
  // (minimum, maximum exclusive) -> a whole number in that range; the game's random source by default.
  using RandomRange = std::function<int(int, int)>;

  // One spawn drawn from a table.
  struct Spawn {
    // The kind spawned; for a rider its concrete kind.
    std::string kind;
    // The figure is the enemy template ("Enemy" + kind) rather than the kind's own.
    bool enemyTemplate = false;
    // A rider: the rider kind drawn, and the mount it rides.
    std::string riderKind;
    std::string mount;
    // The draws made, in order (the entry, then the group or the rider's kind).
    int RandomDecide = 0;
    int tempRandom = 0;
  };
  // The `index`-th enemy of tier `tier` (1 scum, 2 normal, 3 elite) of faction `faction` (0 to 4): an
  // entry drawn with equal chances, a group drawn again inside it, a rider turned into its concrete
  // kind and mount; the human scum alternate Thief and Soldier2 by index. Nothing for an unknown
  // faction or tier.
  static std::optional<Spawn> Draw(int faction, int tier, int index, const RandomRange& range = {});
  // A rider kind ("HumanRider", ...) turned into its concrete kind with its mount; nothing for another kind.
  static std::optional<Spawn> Rider(std::string_view riderKind, const RandomRange& range = {});
  // The 17 bosses with equal chances.
  static std::string DrawBoss(const RandomRange& range = {});
  static const std::vector<std::string>& Bosses();

  // The mount a concrete rider kind rides ("Horse", ...) and the stable's number of it; nothing for a
  // kind that does not ride.
  struct Mount {
    std::string type;
    int number = 0;
  };
  static std::optional<Mount> MountForEnemy(std::string_view kind);

  // The 1-based position of a kind's row among the game data's citizen rows, in table order; 0 for a
  // kind with no fixed position (its row is then found by the kind).
  static int EnemyDBPosition(std::string_view kind);

  // The faction's text key ("UNDEAD", ...), and "BOSS".
  static std::string_view FactionKey(int faction);
  // The faction label's colour, red, green, blue on 0 to 1.
  struct Colour {
    float r = 1, g = 1, b = 1;
  };
  static Colour FactionColour(int faction);
  static constexpr Colour BossColour{1, 0, 0};

  // The figure template of a kind: its own name, or "Enemy" + kind.
  static std::string TemplateName(std::string_view kind, bool enemyTemplate);
};
