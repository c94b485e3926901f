#pragma once

#include <optional>

#include "engine/core/Vector3.h"

// The spell book's rules that need no scene: where a spell catches and for how long, whom it acts on,
// the sizes and speed changes of its effects, and the casting states a spell passes through with what
// each of the player's steps is allowed to do in them.
class SpellRules {
 public:
  // The numbers of one spell the rules read (a Spell's own fields).
  struct Numbers {
    int type = 0;
    int radius = 0;
    float duration = 0.0f;
    float delayToEffect = 0.0f;
    bool extendedEffect = false;
  };

  // The catching sphere's radius: none for a spell without area (-1) or without collider (0), half a
  // pace for a single unit (1), the radius itself above.
  static std::optional<float> ColliderRadius(int radius);
  // The area marker shows only for a spell with a catching area.
  static bool ShowsMarker(int radius) { return radius > 0; }
  // A spell without area leaves the target ring and the marker as they are when it is launched.
  static bool LeavesMarkers(int radius) { return radius == -1; }

  // Seconds after the launch: the collider on, the collider off, the spell's end. A spell that catches
  // once keeps its collider on for the shared 1.5 s, whatever its duration says.
  struct Timeline {
    float colliderOn = 0.0f;
    float colliderOff = 0.0f;
    float end = 0.0f;
  };
  static constexpr float CatchOnceSeconds = 1.5f;
  static Timeline Times(const Numbers& spell);

  // Types 2 and 3 act on the kingdom's side only, types 1 and 4 on enemies only.
  static bool ActsOn(int type, bool isEnemy);

  // The pace change of a speed spell of strength s: the animator by s/4, the agent by s and the turning
  // by s/3, the quotients whole numbers.
  struct SpeedChange {
    float animator = 0.0f;
    float agent = 0.0f;
    float angular = 0.0f;
  };
  static SpeedChange Pace(int s);

  // The bubble's invulnerable seconds: the duration's whole seconds.
  static int InvulnerableSeconds(float duration) { return static_cast<int>(duration); }
  // Ticks of a heal or damage over time: one at the launch, then one every interval while the spell
  // has run for less than its duration.
  static int Ticks(float duration, float interval);

  // An effect's scale on a unit: the regular one below the length of the uniform scale 4, the large one
  // from there (a large unit).
  static float EffectScale(const engine::Vector3& unitScale, float regular, float large);
  // The speed spell's own sizing counts a unit as large only above that length.
  static bool AboveUniformFour(const engine::Vector3& unitScale);

  // The casting states: idle, selected (waiting for the tap that places it), placed, and casting from
  // the faith taken to the end. One spell at a time.
  class Casting {
   public:
    enum class Select { Selected, CastOneOnly, InsufficientFaith };
    enum class Launch { Launched, NotPlaced, InsufficientFaith, Busy };

    bool waitSpellConfirmation = false;
    bool spellLocationSelected = false;
    // The end routine runs (set once the effect is shown).
    bool CastingSpell = false;
    // The faith was taken: nothing but the end routine changes the spell from here.
    bool launched = false;

    bool Busy() const { return CastingSpell || launched; }
    // A spell of `cost` with `faith` in the kingdom. A selection while another spell is placed clears
    // that placement (`clearedPlacement`).
    Select SelectSpell(int cost, int faith, bool* clearedPlacement = nullptr);
    // A tap that gives the spell its place: only while a spell waits for it.
    bool Place();
    // The launch button: placed, and the faith still there at the launch.
    Launch LaunchSpell(int cost, int faith);
    // The end routine has started.
    void Begin();
    // The cancel button: refused while a spell runs (false), otherwise back to idle.
    bool Cancel();
    // The end routine's own last step: back to idle.
    void Finish();
  };
};
